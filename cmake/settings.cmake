# Build settings shared by the host and the application library.
set(HALORA_APP_ID "id.halora.desktop" CACHE STRING "Application identifier (prefix of the secure-display channel)")
set(HALORA_SERVICE_URL "http://127.0.0.1:8787" CACHE STRING "Base URL of the Halora service")
set(HALORA_WEB_URL "https://halora.id" CACHE STRING "Base address of the product web site")
set(HALORA_CHAT_URL "https://api.whatsapp.com/send" CACHE STRING "Click-to-chat address of the messaging service")
set(HALORA_SUPPORT_PHONE "6281100000000" CACHE STRING "Support phone number, digits with country code")

#pragma once

#include <cstdint>
#include <optional>

namespace halora::host {

// Window display affinity values, as Windows defines them.
enum class Affinity : std::uint32_t { None = 0x0, MonitorOnly = 0x1, ExcludeFromCapture = 0x11 };

// Sets and reads the display affinity of the top-level window.
class DisplayAffinity {
public:
    virtual ~DisplayAffinity() = default;
    // False when the system refuses the value.
    virtual bool set(Affinity affinity) = 0;
    // Nothing when it cannot be read.
    virtual std::optional<std::uint32_t> get() const = 0;
};

// The host's side of the secure display: exclusion from capture where the system offers it,
// monitor-only where it does not, and none when the application allows capture again. The last
// request is remembered, so that it can be applied again to a recreated native window.
class SecureDisplay {
public:
    explicit SecureDisplay(DisplayAffinity &affinity) : m_affinity(affinity) {}

    // `isSecure` is empty when the request carried no boolean: that removes the protection.
    void request(std::optional<bool> isSecure) {
        m_requested = isSecure.value_or(false);
        apply();
    }

    // Sets the last requested affinity again (a new native window starts with none).
    void apply() {
        if (!m_requested) {
            m_affinity.set(Affinity::None);
            return;
        }
        if (!m_affinity.set(Affinity::ExcludeFromCapture))
            m_affinity.set(Affinity::MonitorOnly);
    }

    // Whether the window is protected now; an unreadable affinity counts as none.
    bool isSecure() const { return m_affinity.get().value_or(0) != 0; }

    bool requested() const { return m_requested; }

private:
    DisplayAffinity &m_affinity;
    bool m_requested = false;
};

// Keeps the affinity as state where the system has no such setting (Linux).
class RememberedAffinity : public DisplayAffinity {
public:
    bool set(Affinity affinity) override {
        m_value = static_cast<std::uint32_t>(affinity);
        return true;
    }
    std::optional<std::uint32_t> get() const override { return m_value; }

private:
    std::uint32_t m_value = 0;
};

}  // namespace halora::host

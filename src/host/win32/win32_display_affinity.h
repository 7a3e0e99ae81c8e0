#pragma once

#include <windows.h>

#include <functional>

#include "platform/display_affinity.h"

namespace halora::host {

// The display affinity of the top-level window, through SetWindowDisplayAffinity.
class Win32DisplayAffinity : public DisplayAffinity {
public:
    // The window is looked up on every call: Qt may recreate it.
    explicit Win32DisplayAffinity(std::function<HWND()> window);

    bool set(Affinity affinity) override;
    std::optional<std::uint32_t> get() const override;

private:
    std::function<HWND()> m_window;
};

}  // namespace halora::host

#pragma once

#include "launcher.h"

namespace ondaro {

// GIO's default application for a file's type (through the desktop portal when the
// application runs sandboxed).
class GioLauncher final : public Launcher {
public:
    void open(const std::string& path, Launched launched) override;
};

}  // namespace ondaro

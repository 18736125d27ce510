/*
 * Builds each variant once, on its first call, and returns a reference that stays valid until the
 * program exits.
 */
#include "app_config.h"

namespace ondaro {

const Variant& production_variant() {
    static const Variant variant{"ondaro://app/index.html", "ondaro://app", production_policy(), false};
    return variant;
}

const Variant& development_variant() {
    static const Variant variant{"http://127.0.0.1:5173/", "http://127.0.0.1:5173",
                                 development_policy(), true};
    return variant;
}

}  // namespace ondaro

/*
 * Pins the content security policy and the start addresses of the production and development
 * variants. Two tests compare the whole policy text, and another walks the production directives
 * one by one to keep a rule that should outlive changes of wording.
 */
#include "app_config.h"
#include "policy.h"

#include <gtest/gtest.h>

namespace ondaro {
namespace {

// Order, spacing and the missing final semicolon all count, so any change of the policy has to be
// repeated here.
TEST(Policy, ProductionTextIsExact) {
    EXPECT_EQ(policy_text(production_policy()),
              "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; "
              "style-src 'self' 'unsafe-inline'; font-src 'self'; img-src 'self' data: blob:; "
              "connect-src 'self' ipc:; object-src 'none'; base-uri 'self'; form-action 'none'; "
              "frame-ancestors 'none'");
}

// Compared with production, this allows inline script, data fonts, a media directive and the local
// and remote addresses used while developing.
TEST(Policy, DevelopmentTextIsExact) {
    EXPECT_EQ(policy_text(development_policy()),
              "default-src 'self'; script-src 'self' 'unsafe-inline' 'wasm-unsafe-eval'; "
              "style-src 'self' 'unsafe-inline'; font-src 'self' data:; "
              "img-src 'self' data: blob: http://127.0.0.1:54321 https://*.supabase.co; "
              "media-src 'self' blob:; "
              "connect-src 'self' ipc: http://127.0.0.1:5173 ws://127.0.0.1:5173 "
              "http://127.0.0.1:54321 ws://127.0.0.1:54321 https://*.supabase.co "
              "wss://*.supabase.co; "
              "object-src 'none'; base-uri 'self'; form-action 'none'; frame-ancestors 'none'");
}

TEST(Policy, ProductionBlocksInlineScriptAndEval) {
    for (const auto& directive : production_policy()) {
        // The opening quote is part of the search, so 'wasm-unsafe-eval', which production does
        // allow, does not match.
        EXPECT_EQ(directive.sources.find("'unsafe-eval'"), std::string_view::npos) << directive.name;
        // Inline content is checked for scripts alone, because production allows inline styles.
        if (directive.name == "script-src") {
            EXPECT_EQ(directive.sources.find("'unsafe-inline'"), std::string_view::npos);
        }
    }
}

// The origin is the start address without its path, and the two must be changed together.
TEST(Variants, ProductionServesItselfAndDevelopmentLoadsTheDevServer) {
    EXPECT_EQ(production_variant().start_url, "ondaro://app/index.html");
    EXPECT_EQ(production_variant().origin, "ondaro://app");
    EXPECT_FALSE(production_variant().policy_from_web_view);
    EXPECT_EQ(development_variant().start_url, "http://127.0.0.1:5173/");
    EXPECT_EQ(development_variant().origin, "http://127.0.0.1:5173");
    EXPECT_TRUE(development_variant().policy_from_web_view);
}

}  // namespace
}  // namespace ondaro

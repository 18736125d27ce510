/*
 * Joins a web engine to the application: requests on its scheme are answered from kept snapshots
 * or packed assets, and channel messages go to the command dispatcher. Handlers and scripts are
 * put in place before the window opens and a page loads, so the page finds them ready. Control
 * then stays in the engine's loop until it ends. The handlers hold references to the services and
 * the variant, which must outlive that loop.
 */
#include "app.h"

#include "channel_script.h"
#include "command_channel.h"
#include "keep_commands.h"
#include "serving.h"
#include "start_url.h"

#include <cstdio>
#include <memory>

namespace ondaro {
namespace {

// Polls the probe for up to 20 s; a probe that throws counts as "not yet".
std::string probe_function(const std::string& body) {
    // The body becomes a function's body, so it has to return its answer; 0 and false count as
    // answers. The newline after it keeps a closing line comment from swallowing the brace. The
    // deadline is checked after an attempt, so the body is tried at least once, and the error
    // thrown is the last attempt's.
    return "const probe = async () => {\n" + body +
           "\n};\n"
           "const until = Date.now() + 20000;\n"
           "for (;;) {\n"
           "  let problem = null;\n"
           "  try {\n"
           "    const result = await probe();\n"
           "    if (result !== undefined && result !== null && result !== '') return String(result);\n"
           "  } catch (error) {\n"
           "    problem = error;\n"
           "  }\n"
           "  if (Date.now() > until) throw problem || new Error('the probe got no answer');\n"
           "  await new Promise((resume) => setTimeout(resume, 10));\n"
           "}\n";
}

// The flag is shared so that copies of the callback see the same one: a later page load does not
// start the probe again. `problem` belongs to the caller and must live until the engine's loop
// ends.
void start_probe(Engine& engine, const std::string& body, std::optional<std::string>& problem) {
    auto started = std::make_shared<bool>(false);
    engine.on_loaded([&engine, &problem, started, script = probe_function(body)] {
        if (*started) return;
        *started = true;
        engine.evaluate(script, [&engine, &problem](bool ok, std::string text) {
            if (ok) {
                // Written by length, so that a zero byte in the answer does not cut it short.
                std::fwrite(text.data(), 1, text.size(), stdout);
                std::fputc('\n', stdout);
                std::fflush(stdout);
            } else {
                problem = "the probe failed: " + text;
            }
            // Success and failure both end the loop, which lets run_app return.
            engine.quit();
        });
    });
}

}  // namespace

std::optional<std::string> run_app(Engine& engine, Services& services,
                                   std::span<const Asset> assets, const RunOptions& options) {
    const Variant& variant = *options.variant;
    const std::string policy = policy_text(variant.policy);

    engine.serve_scheme(kAppScheme, [assets, policy, &services](std::string_view path) {
        // Kept snapshots are tried first; a path under their prefix never reaches the asset table.
        if (path.starts_with(kKeptPaths)) return kept_snapshot_answer(path, services.businesses);
        return answer_request(assets, path, policy);
    });
    engine.bind_channel(kCommandChannel, [&variant, &services](std::string_view message,
                                                               const CallSource& caller, ReplyTo reply) {
        dispatch_command(message, caller, variant.origin, services, std::move(reply));
    });
    engine.inject_script(channel_script(), variant.origin);
    if (options.automation) {
        engine.allow_automation();
        // The tests that drive the window reach the page's store through this, as the
        // browser tests do.
        engine.inject_script("window.ondaroProbe = {}", variant.origin);
    }

    // The web view gets the policy only when the variant asks for it; the asset answers are given
    // it either way.
    if (auto problem = engine.open_window(kMainWindow, variant.policy_from_web_view ? policy : "")) {
        return problem;
    }
    std::optional<std::string> probe_problem;
    if (!options.probe.empty()) start_probe(engine, options.probe, probe_problem);
    if (options.blank) {
        engine.load_blank();
    } else {
        engine.load(start_url(options, services.businesses.last_open()));
    }
    // An engine that died outranks a probe that failed; with neither, the result is empty.
    if (auto death = engine.run()) return death;
    return probe_problem;
}

}  // namespace ondaro

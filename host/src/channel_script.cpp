/*
 * Supplies a script that does nothing without the `ondaro` message handler; with it, `invoke`
 * posts each call as JSON text and parses the reply. A rejection's message is parsed as JSON,
 * falling back to the error itself.
 */
#include "channel_script.h"

namespace ondaro {

std::string_view channel_script() {
    return R"js((() => {
  const channel = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.ondaro;
  if (!channel) return;
  const hostError = (error) => {
    try {
      return JSON.parse(error.message);
    } catch {
      return error;
    }
  };
  async function invoke(name, args = {}) {
    let reply;
    try {
      reply = await channel.postMessage(JSON.stringify({ cmd: String(name), args }));
    } catch (error) {
      throw hostError(error);
    }
    return JSON.parse(reply);
  }
  Object.defineProperty(window, 'ondaroHost', { value: Object.freeze({ invoke }) });
})();
)js";
}

}  // namespace ondaro

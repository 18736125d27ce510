import createOndaroCore, { type CoreExports } from './wasm/ondaro-core.mjs'

// An action as the core reads it: an upper-case type and its named fields.
export interface Action {
  type: string
  [field: string]: unknown
}

// The page's handle on the WebAssembly core. Every rule of the business lives there;
// the page sends actions in and reads view models out, both as JSON.
export interface Core {
  // Empty text when the dataset loaded, else the message that says why not.
  load(datasetText: string): string
  // True when the action changed the state.
  dispatch(action: Action): boolean
  // The view model as JSON text: "null" for a view that does not exist.
  viewText(name: string, paramsText: string): string
}

// Instantiates the compiled core (see compileCore).
export async function startCore(module: WebAssembly.Module): Promise<Core> {
  const exports = await new Promise<CoreExports>((resolve, reject) => {
    createOndaroCore({
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module), reject)
        return {}
      },
    }).then(resolve, reject)
  })
  const encoder = new TextEncoder()
  const decoder = new TextDecoder()
  // Writes a short text into a slot of the core's memory: a UTF-16 unit takes at most
  // three UTF-8 bytes. Names and parameters are mostly ASCII, which is copied unit by
  // unit; the encoder, costly to call for a few bytes, takes over at the first other
  // character. Gives the length in bytes.
  const write = (slot: 0 | 1, text: string): number => {
    const room = text.length * 3
    const at = exports._ondaro_slot(slot, room)
    const memory = exports.HEAPU8
    for (let index = 0; index < text.length; index++) {
      const unit = text.charCodeAt(index)
      if (unit > 0x7f) {
        const rest = memory.subarray(at + index, at + room)
        return index + encoder.encodeInto(text.slice(index), rest).written
      }
      memory[at + index] = unit
    }
    return text.length
  }
  // Read at once, before the next call in reuses the memory it lies in.
  const answer = (): string => {
    const at = exports._ondaro_answer()
    return decoder.decode(exports.HEAPU8.subarray(at, at + exports._ondaro_answer_size()))
  }
  return {
    load(datasetText) {
      // A dataset may be large: written at its exact length.
      const bytes = encoder.encode(datasetText)
      // Lending the room may grow the memory: its view is taken after.
      const at = exports._ondaro_slot(0, bytes.length)
      exports.HEAPU8.set(bytes, at)
      exports._ondaro_load(bytes.length)
      return answer()
    },
    dispatch: (action) => exports._ondaro_dispatch(write(0, JSON.stringify(action))) === 1,
    viewText(name, paramsText) {
      exports._ondaro_view(write(0, name), write(1, paramsText))
      return answer()
    },
  }
}

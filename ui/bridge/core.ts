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
  const utf8 = new TextDecoder()
  return {
    load: (datasetText) => exports.load(datasetText),
    dispatch: (action) => exports.dispatch(JSON.stringify(action)),
    viewText: (name, paramsText) => utf8.decode(exports.view(name, paramsText)),
  }
}

// The WebAssembly core's generated ES module.
declare module '*/wasm/ondaro-core.mjs' {
  interface CoreExports {
    load(datasetText: string): string
    dispatch(actionText: string): boolean
    view(name: string, paramsText: string): string
  }
  const createOndaroCore: () => Promise<CoreExports>
  export default createOndaroCore
}

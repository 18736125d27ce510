// The WebAssembly core's generated ES module.
declare module '*/wasm/ondaro-core.mjs' {
  export interface CoreExports {
    load(datasetText: string): string
    dispatch(actionText: string): boolean
    view(name: string, paramsText: string): string
  }
  interface Options {
    // Instantiates the core with the imports it needs and hands the instance back.
    instantiateWasm(
      imports: WebAssembly.Imports,
      receive: (instance: WebAssembly.Instance, module: WebAssembly.Module) => void,
    ): object
  }
  const createOndaroCore: (options: Options) => Promise<CoreExports>
  export default createOndaroCore
}

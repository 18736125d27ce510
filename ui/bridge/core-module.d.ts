// The WebAssembly core's generated ES module.
declare module '*/wasm/ondaro-core.mjs' {
  export interface CoreExports {
    load(datasetText: string): string
    dispatch(actionText: string): boolean
    // UTF-8 JSON bytes in the core's memory, valid until the next call into the core.
    view(name: string, paramsText: string): Uint8Array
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

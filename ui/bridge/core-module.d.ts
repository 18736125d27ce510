// The WebAssembly core's generated ES module.
declare module '*/wasm/ondaro-core.mjs' {
  // Texts cross as UTF-8 bytes: the page writes into a slot the core lends it and
  // reads the answer where the core left it; both hold until the next call in.
  export interface CoreExports {
    // The core's memory; a new array whenever the memory has grown.
    HEAPU8: Uint8Array
    _ondaro_slot(slot: 0 | 1, size: number): number
    _ondaro_answer(): number
    _ondaro_answer_size(): number
    _ondaro_load(length: number): void
    // 1 when the action changed the state, else 0.
    _ondaro_dispatch(length: number): number
    _ondaro_view(nameLength: number, paramsLength: number): void
    // Snapshot in slot 0, journal in slot 1; the answer is empty or the message.
    _ondaro_open(snapshotLength: number, journalLength: number): void
    // The state as a snapshot, as the answer.
    _ondaro_save(): void
    // The business as a dataset file's text, as the answer.
    _ondaro_export(): void
    // The dataset text in slot 0 made ready to keep: -1 with the message as the answer,
    // else the length of the label JSON that starts the answer, the snapshot after it.
    _ondaro_keepable(length: number): number
    // The new-business sheet's fields in slot 0: 1 with the dataset text as the answer,
    // else 0 with the text that says why not.
    _ondaro_new_business(length: number): number
    // The clock in milliseconds that the last dispatch read.
    _ondaro_dispatch_clock(): number
    // The sync start's JSON in slot 0: 1 when the open business now syncs, else 0 with
    // the message as the answer.
    _ondaro_sync_start(length: number): number
    // The last synced dispatch's push as the answer: JSON, or "null" for none.
    _ondaro_sync_push(): void
    // A server event's JSON in slot 0; the answer is what it did, as JSON.
    _ondaro_sync_receive(length: number): void
    // The confirmed snapshot as the answer; gives its seq, or -1 when nothing syncs.
    _ondaro_sync_snapshot(): number
    // The confirmed state's shared bytes as the answer.
    _ondaro_sync_shared(): void
    // The sync state as the answer: JSON, or "null" when nothing syncs.
    _ondaro_sync_state(): void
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

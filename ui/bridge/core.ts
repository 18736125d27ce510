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
  // The clock in milliseconds that the last dispatch read. Kept with an action that
  // changed the state, as a journal entry {action, at}, so that opening the business
  // replays it as it happened.
  dispatchClock(): number
  // The current state and id counter as a snapshot, in base64 as the host takes it
  // (empty before a load).
  save(): string
  // The business on screen as a dataset file in the samples' format, with absolute
  // times (empty before a load).
  exportText(): string
  // A dataset text made ready to keep as a new business, the business on screen left as
  // it is: its name, city and snapshot in base64, or the loader's message.
  keepable(datasetText: string): KeepableBusiness | { message: string }
  // A business of the owner's own as a dataset text, from the new-business sheet's
  // fields, or the text that says why it cannot be started.
  newBusinessText(fields: NewBusinessFields): { text: string } | { message: string }
  // Opens a kept business from its snapshot's bytes and the journal since (a JSON array
  // of entries as text): empty text when it opened, else the message that says why not,
  // and the business open before stays.
  open(snapshot: Uint8Array, journalText: string): string
  // Starts syncing the business just opened (its journal holding the confirmed entries),
  // with what the host's keep_open said of its connection: empty text when it started,
  // else the message that says why not.
  syncStart(start: SyncStart): string
  // The push the last dispatch made for the server, to hand to sync_push; null when it
  // changed only this device's own parts, nothing, or nothing syncs.
  syncPush(): SyncPush | null
  // One of the host's sync_next events: an applied or refused entry, or a welcome (one
  // with a snapshot starts the device over from it). Other events change nothing.
  syncReceive(event: unknown): SyncReceived
  // The confirmed state, in base64, to hand to sync_snapshot with its seq; null when
  // nothing syncs.
  syncSnapshot(): { seq: number; snapshot: string } | null
  // The confirmed state's bytes as every device and the server hold them, in base64,
  // for comparing devices (empty when nothing syncs).
  syncShared(): string
  // Who is signed in on this device and how far it is; null when nothing syncs.
  syncState(): SyncState | null
}

// One of the device's own actions the server has not decided yet.
export interface SyncPush {
  cid: number
  action: Action
  at: number
  // The newest confirmed seq the device held when it was dispatched.
  seq: number
}

export interface SyncStart {
  person: string
  device: number
  seq: number
  nextCid: number
  pending: SyncPush[]
}

export interface SyncReceived {
  changed: boolean
  // This device's new orders that now have another id: whatever shows one follows it.
  // They hold all at once, as one map: an order may take the id another of them leaves.
  moved: { from: string; to: string }[]
  waiting: number
  seq: number
  // The event could not be read, or its snapshot opened; nothing changed.
  error?: string
}

export interface SyncState {
  person: string
  device: number
  seq: number
  waiting: number
  nextCid: number
}

export interface NewBusinessFields {
  name: string
  city: string
  owner: string
  line: string
}

export interface KeepableBusiness {
  name: string
  city: string
  snapshot: string
}

// Bytes as base64 text, a slice at a time: a character per byte for btoa, whose
// argument list would overflow the stack were they passed all at once.
function base64(bytes: Uint8Array): string {
  const slice = 0x6000
  let characters = ''
  for (let at = 0; at < bytes.length; at += slice) {
    characters += String.fromCharCode(...bytes.subarray(at, at + slice))
  }
  return btoa(characters)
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
  const answerBytes = (): Uint8Array => {
    const at = exports._ondaro_answer()
    return exports.HEAPU8.subarray(at, at + exports._ondaro_answer_size())
  }
  const answer = (): string => decoder.decode(answerBytes())
  // Writes a large text at its exact length. Lending the room may grow the memory: its
  // view is taken after.
  const writeLarge = (slot: 0 | 1, text: string): number => {
    const bytes = encoder.encode(text)
    const at = exports._ondaro_slot(slot, bytes.length)
    exports.HEAPU8.set(bytes, at)
    return bytes.length
  }
  return {
    load(datasetText) {
      exports._ondaro_load(writeLarge(0, datasetText))
      return answer()
    },
    dispatch: (action) => exports._ondaro_dispatch(write(0, JSON.stringify(action))) === 1,
    viewText(name, paramsText) {
      exports._ondaro_view(write(0, name), write(1, paramsText))
      return answer()
    },
    dispatchClock: () => exports._ondaro_dispatch_clock(),
    save() {
      exports._ondaro_save()
      return base64(answerBytes())
    },
    exportText() {
      exports._ondaro_export()
      return answer()
    },
    keepable(datasetText) {
      const labelLength = exports._ondaro_keepable(writeLarge(0, datasetText))
      if (labelLength < 0) return { message: answer() }
      const bytes = answerBytes()
      const label = JSON.parse(decoder.decode(bytes.subarray(0, labelLength))) as { name: string; city: string }
      return { ...label, snapshot: base64(bytes.subarray(labelLength)) }
    },
    newBusinessText(fields) {
      const made = exports._ondaro_new_business(write(0, JSON.stringify(fields))) === 1
      return made ? { text: answer() } : { message: answer() }
    },
    open(snapshot, journalText) {
      const at = exports._ondaro_slot(0, snapshot.length)
      exports.HEAPU8.set(snapshot, at)
      exports._ondaro_open(snapshot.length, writeLarge(1, journalText))
      return answer()
    },
    syncStart(start) {
      const started = exports._ondaro_sync_start(writeLarge(0, JSON.stringify(start))) === 1
      return started ? '' : answer()
    },
    syncPush() {
      exports._ondaro_sync_push()
      return JSON.parse(answer()) as SyncPush | null
    },
    syncReceive(event) {
      exports._ondaro_sync_receive(writeLarge(0, JSON.stringify(event)))
      return JSON.parse(answer()) as SyncReceived
    },
    syncSnapshot() {
      const seq = exports._ondaro_sync_snapshot()
      return seq < 0 ? null : { seq, snapshot: base64(answerBytes()) }
    },
    syncShared() {
      exports._ondaro_sync_shared()
      return base64(answerBytes())
    },
    syncState() {
      exports._ondaro_sync_state()
      return JSON.parse(answer()) as SyncState | null
    },
  }
}

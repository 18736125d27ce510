// The core built for Node with the random walk (core/contract/): load a sample, take a
// step, and build every view for every persona, each answer read out of its memory.
import { readFileSync } from 'node:fs'
import { createRequire } from 'node:module'
import { fileURLToPath } from 'node:url'

// ONDARO_WASM_BUILD names another WebAssembly build folder to take the driver from.
const BUILD = process.env.ONDARO_WASM_BUILD ?? fileURLToPath(new URL('../../build/wasm', import.meta.url))
const BUILT = `${BUILD}/core/view_contract_driver`
const SAMPLES = ['kulfi', 'tiffin']

export async function startDriver() {
  // Under Node the module would fetch its WebAssembly from a file path: it is handed the bytes.
  const create = createRequire(import.meta.url)(`${BUILT}.cjs`)
  const core = await create({ wasmBinary: readFileSync(`${BUILT}.wasm`) })
  const decoder = new TextDecoder()
  const answer = () => {
    const at = core._contract_answer()
    return decoder.decode(core.HEAPU8.subarray(at, at + core._contract_answer_size()))
  }
  return {
    start(sample, seed) {
      core._contract_start(SAMPLES.indexOf(sample), seed)
    },
    // The action taken, as the page would have sent it.
    step() {
      core._contract_step()
      return answer()
    },
    // [{persona, params, views: {name: model}}]
    views() {
      core._contract_views()
      return JSON.parse(answer())
    },
  }
}

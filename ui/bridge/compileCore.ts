const CORE_URL = new URL('./wasm/ondaro-core.wasm', import.meta.url)

// Fetches and compiles the WebAssembly core; instantiating it is startCore's job.
export async function compileCore(): Promise<WebAssembly.Module> {
  const response = await fetch(CORE_URL)
  if (!response.ok) throw new Error(`the core could not be fetched (${response.status})`)
  return WebAssembly.compile(await response.arrayBuffer())
}

export const DEFAULT_DATASET = 'kulfi'

// The dataset the address asks for: the `demo` query parameter, `kulfi` when it is
// absent or empty.
export function datasetName(search: string): string {
  return new URLSearchParams(search).get('demo') || DEFAULT_DATASET
}

// A dataset name is only ever a file name inside demos/: anything that could step
// out of that folder names no dataset.
export function isPlainName(name: string): boolean {
  return name !== '.' && name !== '..' && !/[/\\]/.test(name)
}

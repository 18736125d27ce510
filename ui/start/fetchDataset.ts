import { isPlainName } from './datasetName'

export async function fetchDataset(name: string): Promise<string> {
  const notFound = new Error(`dataset ${name} not found`)
  if (!isPlainName(name)) throw notFound
  const response = await fetch(`demos/${encodeURIComponent(name)}.json`)
  if (!response.ok) throw notFound
  return response.text()
}

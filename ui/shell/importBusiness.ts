import { useState } from 'preact/hooks'
import type { CoreStore } from '../bridge/store'
import { businessFiles } from '../keep/businessFiles'
import { hostMessage, keepChannel } from '../keep/hostChannel'
import { keepAndOpen } from './openBusiness'

// Why the last file chosen made no business: the file's name with the loader's message,
// or the host's refusal alone.
export type ImportFailure = { fileName?: string; message: string }

// A dataset file chosen through the desktop's open dialog, kept as a new business and
// opened as its owner; a file the core cannot load is refused with its message, and
// nothing is kept. The business on screen is not touched either way.
export function useImportBusiness(store: CoreStore) {
  const [failure, setFailure] = useState<ImportFailure | null>(null)
  const importBusiness = async () => {
    const files = businessFiles()
    const channel = keepChannel()
    if (!files || !channel) return
    try {
      const file = await files.importDataset()
      if (!file) return
      const business = store.keepable(file.text)
      if ('message' in business) {
        setFailure({ fileName: file.fileName, message: business.message })
        return
      }
      const refusal = await keepAndOpen(channel, business)
      if (refusal !== null) setFailure({ message: refusal })
    } catch (refusal) {
      setFailure({ message: hostMessage(refusal) })
    }
  }
  return { canImport: keepChannel() !== null && businessFiles() !== null, failure, importBusiness }
}

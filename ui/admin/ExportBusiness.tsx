import { FileDown } from 'lucide'
import { useCoreStore } from '../bridge/useCore'
import { businessFiles } from '../keep/businessFiles'
import { hostMessage } from '../keep/hostChannel'
import { Icon } from '../shell/Icon'
import type { BusinessSettingsView } from './businessViewModels'

export type ExportOutcome = { exported?: true; exportFailure?: string }

// The business written out as a dataset file through the desktop's save dialog. The line
// below the button is there from the start, so that a screen reader says what it comes to say.
export function ExportBusiness({
  view,
  onOutcome,
}: {
  view: BusinessSettingsView
  onOutcome: (outcome: ExportOutcome) => void
}) {
  const store = useCoreStore()
  const exportBusiness = async () => {
    const files = businessFiles()
    if (!files) return
    try {
      onOutcome((await files.exportDataset(view.exportName, store.exportText())) ? { exported: true } : {})
    } catch (refusal) {
      onOutcome({ exportFailure: hostMessage(refusal) })
    }
  }
  return (
    <>
      <button type="button" class="btn addrow" data-export="business" onClick={() => void exportBusiness()}>
        <Icon icon={FileDown} size={14} /> {view.exportText}
      </button>
      <p class="meta wrap" role="status">
        {view.exportNote}
      </p>
    </>
  )
}

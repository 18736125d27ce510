import { CircleCheck, FileUp, LogIn, Plus, Store, type IconNode } from 'lucide'
import { useEffect, useId, useState } from 'preact/hooks'
import { useCoreStore, useView } from '../bridge/useCore'
import { keepChannel, type KeptBusinessLabel } from '../keep/hostChannel'
import { businessChoice } from '../start/businessChoice'
import { Icon } from './Icon'
import { useImportBusiness } from './importBusiness'
import { JoinSheet } from './JoinSheet'
import { NewBusinessSheet } from './NewBusinessSheet'
import { keepAndOpen, openBusiness } from './openBusiness'
import { Sheet } from './Sheet'
import type { BusinessRowView } from './viewModels'

// The businesses kept on this machine, once the host has listed them.
function useKeptBusinesses(): KeptBusinessLabel[] {
  const [kept, setKept] = useState<KeptBusinessLabel[]>([])
  useEffect(() => {
    let shown = true
    keepChannel()
      ?.list()
      .then((list) => shown && setKept(list))
      .catch(() => undefined)
    return () => {
      shown = false
    }
  }, [])
  return kept
}

// A row that does something with a business rather than open one; none where the view
// offers no text for it.
function ActionRow({ text, icon, onClick }: { text: string | null; icon: IconNode; onClick: () => void }) {
  if (text === null) return null
  return (
    <button type="button" class="bizrow" onClick={onClick}>
      <span class="avatar" style={{ borderRadius: '8px' }} aria-hidden="true">
        <Icon icon={icon} size={18} />
      </span>
      <strong style={{ flex: 1 }}>{text}</strong>
    </button>
  )
}

export function BusinessPicker({ onClose }: { onClose: () => void }) {
  const choice = businessChoice(location.search)
  const kept = useKeptBusinesses()
  const [copyFailure, setCopyFailure] = useState<string | null>(null)
  const [next, setNext] = useState<'new' | 'join' | null>(null)
  const store = useCoreStore()
  const imported = useImportBusiness(store)
  const picker = useView('businessPicker', {
    current: 'demo' in choice ? choice.demo : '',
    keptId: 'kept' in choice ? choice.kept : '',
    kept,
    canKeep: keepChannel() !== null,
    canImport: imported.canImport,
    importFailure: imported.failure,
  })
  const business = useView('business')
  const headingId = useId()
  const choose = (row: BusinessRowView) => (row.current ? onClose() : openBusiness(row.open))
  const keepCopy = async () => {
    const channel = keepChannel()
    if (!channel) return
    setCopyFailure(await keepAndOpen(channel, { name: business.name, city: business.city, snapshot: store.save() }))
  }
  if (next === 'new') return <NewBusinessSheet onClose={onClose} />
  if (next === 'join') return <JoinSheet onClose={onClose} />
  return (
    <Sheet onClose={onClose} labelledBy={headingId}>
      <strong id={headingId}>{picker.heading}</strong>
      {picker.rows.map((row) => (
        <button
          type="button"
          key={row.key}
          class={row.current ? 'bizrow on' : 'bizrow'}
          aria-current={row.current ? 'true' : undefined}
          onClick={() => choose(row)}
        >
          <span
            class="avatar"
            style={{ borderRadius: '8px', background: 'var(--accent-soft)', color: 'var(--accent)' }}
            aria-hidden="true"
          >
            {row.initials}
          </span>
          <span class="col" style={{ flex: 1, gap: '2px' }}>
            <strong>{row.name}</strong>
            <span class="meta">{row.tagline}</span>
          </span>
          {row.current && <Icon icon={CircleCheck} size={20} class="accent" />}
        </button>
      ))}
      <ActionRow text={picker.join} icon={LogIn} onClick={() => setNext('join')} />
      <ActionRow text={picker.keepCopy} icon={Plus} onClick={() => void keepCopy()} />
      <ActionRow text={picker.startNew} icon={Store} onClick={() => setNext('new')} />
      <ActionRow text={picker.importFile} icon={FileUp} onClick={() => void imported.importBusiness()} />
      {picker.importProblem !== null && (
        <p class="meta" role="alert" style={{ whiteSpace: 'normal' }}>
          {picker.importProblem}
        </p>
      )}
      {copyFailure !== null && (
        <p class="meta" role="alert" style={{ whiteSpace: 'normal' }}>
          {copyFailure}
        </p>
      )}
      <p class="meta" style={{ whiteSpace: 'normal' }}>
        {picker.note}
      </p>
    </Sheet>
  )
}

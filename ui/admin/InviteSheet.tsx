import { Copy, UserX } from 'lucide'
import { useEffect, useId, useRef, useState } from 'preact/hooks'
import { useView } from '../bridge/useCore'
import { hostMessage } from '../keep/hostChannel'
import { Icon } from '../shell/Icon'
import { Sheet } from '../shell/Sheet'
import type { Invitation } from '../sync/syncChannel'
import type { SyncSession } from '../sync/syncSession'
import type { PersonSettingsRow } from './businessViewModels'

interface InviteSheetProps {
  session: SyncSession
  person: PersonSettingsRow
  onRevoke: (person: PersonSettingsRow) => void
  onClose: () => void
}

// A one-time code for one person, asked of the server as the sheet opens; it signs them
// in once on their own device. "Revoke" ends it, with every session they hold.
export function InviteSheet({ session, person, onRevoke, onClose }: InviteSheetProps) {
  const [invitation, setInvitation] = useState<Invitation | null>(null)
  const [refusal, setRefusal] = useState<string | null>(null)
  const [copied, setCopied] = useState(false)
  const codeBox = useRef<HTMLOutputElement>(null)
  useEffect(() => {
    let open = true
    session.channel.invite(session.businessId, person.id).then(
      (made) => open && setInvitation(made),
      (failure) => open && setRefusal(hostMessage(failure)),
    )
    return () => {
      open = false
    }
  }, [])
  const sheet = useView('inviteSheet', {
    person: person.id,
    code: invitation?.code ?? '',
    expires: invitation?.expires ?? null,
    copied,
    refusal: refusal ?? '',
  })
  const titleId = useId()
  const codeLabelId = useId()
  const copy = async () => {
    if (!sheet.code) return
    try {
      await navigator.clipboard.writeText(sheet.code)
      setCopied(true)
    } catch {
      // Where the clipboard is refused, the code is selected for copying by hand.
      const box = codeBox.current
      if (box) getSelection()?.selectAllChildren(box)
    }
  }
  return (
    <Sheet onClose={onClose} labelledBy={titleId}>
      <strong id={titleId} class="stitle">
        {sheet.title}
      </strong>
      <div class="col invite">
        <span class="lbl" id={codeLabelId}>
          {sheet.codeLabel}
        </span>
        {/* Focused first, so that the code is what is read out as the sheet opens. */}
        <output class="invitecode" ref={codeBox} tabIndex={0} data-autofocus aria-labelledby={codeLabelId} aria-live="polite">
          {sheet.code ?? sheet.waiting}
        </output>
        {sheet.expires !== null && <span class="meta">{sheet.expires}</span>}
      </div>
      {sheet.problem !== null && (
        <p class="meta wrap refusal" role="alert">
          {sheet.problem}
        </p>
      )}
      <p class="meta wrap">{sheet.note}</p>
      <div class="row sheetacts">
        <button type="button" class="btn p" disabled={!sheet.canCopy} onClick={() => void copy()}>
          <Icon icon={Copy} size={15} /> {sheet.copyText}
        </button>
        <button type="button" class="btn" title={sheet.revokeLabel} onClick={() => onRevoke(person)}>
          <Icon icon={UserX} size={15} /> {sheet.revokeText}
        </button>
        <button type="button" class="btn" onClick={onClose}>
          {sheet.doneText}
        </button>
      </div>
    </Sheet>
  )
}

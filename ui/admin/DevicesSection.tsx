import { Cloud, CloudUpload } from 'lucide'
import { useId, useState } from 'preact/hooks'
import { useCoreStore, useView } from '../bridge/useCore'
import { onEnter } from '../conversations/onEnter'
import { hostMessage } from '../keep/hostChannel'
import { Icon } from '../shell/Icon'
import { businessChoice } from '../start/businessChoice'
import { syncChannel } from '../sync/syncChannel'
import { useSyncSession } from '../sync/syncSession'

export type RevokeOutcome = { revoked?: string; revokeFailure?: string }

// The owner connects a kept business to a server here: the business is uploaded as the
// server's first copy and opens again, connected. Once it is, the section says where to.
export function DevicesSection({ outcome }: { outcome: RevokeOutcome }) {
  const session = useSyncSession()
  const store = useCoreStore()
  const choice = businessChoice(location.search)
  const keptId = 'kept' in choice ? choice.kept : null
  const [address, setAddress] = useState('')
  const [connecting, setConnecting] = useState(false)
  const [refusal, setRefusal] = useState<string | null>(null)
  const view = useView('syncConnect', {
    kept: keptId !== null && syncChannel() !== null,
    connectedTo: session?.address ?? '',
    address,
    connecting,
    refusal: refusal ?? '',
    ...outcome,
  })
  const headingId = useId()
  const problemId = useId()
  if (view.connect === null && view.connected === null) return null

  const connect = async () => {
    const channel = syncChannel()
    if (!channel || keptId === null || !view.connect?.canConnect) return
    setConnecting(true)
    try {
      await channel.connect(keptId, address.trim(), store.save())
      // Opened again, the business is the connected one the host now holds.
      location.reload()
    } catch (failure) {
      setRefusal(hostMessage(failure))
      setConnecting(false)
    }
  }

  return (
    <section class="col devices" aria-labelledby={headingId}>
      <h2 class="lbl" id={headingId}>
        {view.heading}
      </h2>
      {view.connect !== null && (
        <div class="card col devicecard">
          <label class="col">
            <span class="lbl">{view.connect.addressLabel}</span>
            <input
              class="inp"
              data-connect="address"
              placeholder={view.connect.addressPlaceholder}
              aria-describedby={view.problem !== null ? problemId : undefined}
              autocomplete="off"
              spellcheck={false}
              value={address}
              onInput={(event) => setAddress(event.currentTarget.value)}
              onKeyDown={onEnter(() => void connect())}
            />
          </label>
          {view.problem !== null && (
            <p id={problemId} class="meta wrap refusal" role="alert">
              {view.problem}
            </p>
          )}
          <button type="button" class="btn p" disabled={!view.connect.canConnect} onClick={() => void connect()}>
            <Icon icon={CloudUpload} size={15} /> {view.connect.connectText}
          </button>
          <p class="meta wrap">{view.connect.note}</p>
        </div>
      )}
      {view.connected !== null && (
        <div class="card col devicecard">
          <strong class="row connectedto">
            <Icon icon={Cloud} size={15} /> {view.connected.text}
          </strong>
          <p class="meta wrap">{view.connected.note}</p>
        </div>
      )}
      <p class="meta wrap" role="status">
        {view.outcome}
      </p>
    </section>
  )
}

import { Plus, UserPlus } from 'lucide'
import { useRef, useState } from 'preact/hooks'
import { useView } from '../bridge/useCore'
import { businessFiles } from '../keep/businessFiles'
import { hostMessage } from '../keep/hostChannel'
import { Icon } from '../shell/Icon'
import { ScreenHead } from '../shell/ScreenHead'
import { useSyncSession } from '../sync/syncSession'
import { BusinessFields } from './BusinessFields'
import { DevicesSection, type RevokeOutcome } from './DevicesSection'
import { ExportBusiness, type ExportOutcome } from './ExportBusiness'
import type { PersonSettingsRow as PersonRow } from './businessViewModels'
import { InviteSheet } from './InviteSheet'
import { MoveSheet } from './MoveSheet'
import { NewPersonSheet } from './NewPersonSheet'
import { NewTeamSheet } from './NewTeamSheet'
import { PeopleGroup } from './PeopleGroup'
import { TeamSettingsCard } from './TeamSettingsCard'
import { useFocusAfterDraw } from './useFocusAfterDraw'

type OpenSheet =
  | { kind: 'team' }
  | { kind: 'person' }
  | { kind: 'move'; person: PersonRow }
  | { kind: 'invite'; person: PersonRow }
  | null

// The owner shapes the business here: its names, its teams and its people. The core
// decides what may change; the screen offers the controls and shows what the state holds.
export function BusinessSettings() {
  const [exported, setExported] = useState<ExportOutcome>({})
  const session = useSyncSession()
  const view = useView('businessSettings', {
    canMoveFiles: businessFiles() !== null,
    ...exported,
    connected: session !== null,
  })
  const [sheet, setSheet] = useState<OpenSheet>(null)
  const [revoked, setRevoked] = useState<RevokeOutcome>({})
  const close = () => setSheet(null)
  const revoke = async (person: PersonRow) => {
    if (!session) return
    try {
      await session.channel.revoke(session.businessId, person.id)
      setRevoked({ revoked: person.id })
    } catch (failure) {
      setRevoked({ revokeFailure: hostMessage(failure) })
    }
  }
  const page = useRef<HTMLDivElement>(null)
  const focusAfterDraw = useFocusAfterDraw(page)
  return (
    <>
      <ScreenHead title={view.title} />
      <div class="page business" ref={page}>
        <BusinessFields fields={view.fields} />

        <h2 class="lbl">{view.teamsHeading}</h2>
        <ul class="setlist">
          {view.teams.map((team) => (
            <TeamSettingsCard key={team.id} team={team} onRemoved={() => focusAfterDraw('[data-add="team"]')} />
          ))}
        </ul>
        <button type="button" class="btn addrow" data-add="team" onClick={() => setSheet({ kind: 'team' })}>
          <Icon icon={Plus} size={14} /> {view.addTeamText}
        </button>

        <h2 class="lbl">{view.peopleHeading}</h2>
        {view.groups.map((group) => (
          <PeopleGroup
            key={group.teamId ?? ''}
            group={group}
            onMove={(person) => setSheet({ kind: 'move', person })}
            onRemoved={() => focusAfterDraw('[data-add="person"]')}
            onInvite={(person) => setSheet({ kind: 'invite', person })}
            onRevoke={(person) => void revoke(person)}
          />
        ))}
        <button
          type="button"
          class="btn addrow"
          data-add="person"
          disabled={!view.canAddPerson}
          onClick={() => setSheet({ kind: 'person' })}
        >
          <Icon icon={UserPlus} size={14} /> {view.addPersonText}
        </button>
        {view.addPersonNote !== null && <p class="meta wrap">{view.addPersonNote}</p>}
        {view.exportText !== null && <ExportBusiness view={view} onOutcome={setExported} />}
        <DevicesSection outcome={revoked} />
      </div>
      {sheet?.kind === 'team' && <NewTeamSheet onClose={close} />}
      {sheet?.kind === 'person' && <NewPersonSheet onClose={close} />}
      {sheet?.kind === 'invite' && session && (
        <InviteSheet
          session={session}
          person={sheet.person}
          onClose={close}
          onRevoke={(person) => {
            close()
            void revoke(person)
          }}
        />
      )}
      {sheet?.kind === 'move' && (
        <MoveSheet
          person={sheet.person}
          onClose={close}
          onMoved={() => focusAfterDraw(`[data-move="${CSS.escape(sheet.person.id)}"]`)}
        />
      )}
    </>
  )
}

import type { CoreStore } from '../bridge/store'
import { CoreProvider } from '../bridge/useCore'
import { KeptStatusLine } from '../keep/KeptStatusLine'
import type { KeptStatus } from '../keep/keptStatus'
import { type SyncSession, SyncSessionProvider } from '../sync/syncSession'
import { Shell } from './Shell'

// `session`: this device signed in to the business on a server; null otherwise.
export function App({ store, keptStatus, session }: { store: CoreStore; keptStatus: KeptStatus; session: SyncSession | null }) {
  return (
    <CoreProvider store={store}>
      <SyncSessionProvider session={session}>
        <KeptStatusLine source={keptStatus} />
        <Shell />
      </SyncSessionProvider>
    </CoreProvider>
  )
}

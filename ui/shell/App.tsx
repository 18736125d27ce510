import type { CoreStore } from '../bridge/store'
import { CoreProvider } from '../bridge/useCore'
import { KeptStatusLine } from '../keep/KeptStatusLine'
import type { KeptStatus } from '../keep/keptStatus'
import { Shell } from './Shell'

export function App({ store, keptStatus }: { store: CoreStore; keptStatus: KeptStatus }) {
  return (
    <CoreProvider store={store}>
      <KeptStatusLine source={keptStatus} />
      <Shell />
    </CoreProvider>
  )
}

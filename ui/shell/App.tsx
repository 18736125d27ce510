import { useState } from 'preact/hooks'
import type { Core } from '../bridge/core'
import { createCoreStore } from '../bridge/store'
import { CoreProvider } from '../bridge/useCore'
import { Shell } from './Shell'

export function App({ core }: { core: Core }) {
  const [store] = useState(() => createCoreStore(core))
  return (
    <CoreProvider store={store}>
      <Shell />
    </CoreProvider>
  )
}

import type { Core } from '../bridge/core'

interface BusinessView {
  name: string
  city: string
}

export function App({ core }: { core: Core }) {
  const business = core.view<BusinessView>('business')
  return (
    <main class="frame">
      <h1>{business?.name}</h1>
      <p class="meta">{business?.city}</p>
    </main>
  )
}

import type { KeepableBusiness } from '../bridge/core'
import { hostMessage, type KeepChannel } from '../keep/hostChannel'

// Switching business reloads the page on the other one; the route in the fragment
// stays, everything in the state starts from what that business holds.
export function openBusiness(query: string) {
  location.search = query
}

// A business just kept opens with the owner as the persona, as a sample does.
function openKeptAsOwner(id: string) {
  openBusiness(`?business=${encodeURIComponent(id)}&as=owner`)
}

// Keeps the business as a new one and opens it; the host's words when it would not keep it.
export async function keepAndOpen(channel: KeepChannel, { name, city, snapshot }: KeepableBusiness): Promise<string | null> {
  try {
    openKeptAsOwner(await channel.create(name, city, snapshot))
    return null
  } catch (refusal) {
    return hostMessage(refusal)
  }
}

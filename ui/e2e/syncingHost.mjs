// A desktop host scripted by the test for businesses connected to a server: the keeping
// host's commands, and the sync commands answered as a host connected to a server would.
// The test plays the server: `emit(id, events)` is what the next sync_next hands over;
// what the page pushed is in `business.pushed`. `connectRefusal` and `joinRefusal` refuse
// those commands while set; `joinAs` is the person and snapshot a join signs in with.
import { installKeepingHost } from './keepingHost.mjs'

export const ADDRESS = 'ws://127.0.0.1:8750'
export const CODE = 'K7QF-2MXP-9D4A'

export async function installSyncingHost(page) {
  const heard = new Map()
  const queueOf = (id) => {
    if (!heard.has(id)) heard.set(id, { events: [], wake: null })
    return heard.get(id)
  }
  const host = await installKeepingHost(page, (keeping, find) => {
    const connected = (id) => {
      const business = find(id)
      if (!business?.sync) throw `no connected business ${id}`
      return business
    }
    return {
      keep_open: ({ id }) => {
        const business = find(id)
        if (!business) throw `no business ${id}`
        const { name, city, journal, sync } = business
        return {
          name,
          city,
          snapshotAt: `/kept/${id}/snapshot`,
          journal,
          count: journal.length,
          ...(sync && { sync: { ...sync, pending: business.pushed.filter((push) => !business.decided.has(push.cid)) } }),
        }
      },
      sync_connect: ({ id, address, snapshot }) => {
        if (keeping.connectRefusal) throw keeping.connectRefusal
        const business = find(id)
        Object.assign(business, { snapshot, journal: [], pushed: [], decided: new Set(), snapshots: [] })
        business.sync = { address, business: 'b'.repeat(32), person: 'owner', device: 1, seq: 0, nextCid: 1 }
        return { business: business.sync.business, person: 'owner', device: 1, seq: 0 }
      },
      sync_join: ({ address, code }) => {
        if (keeping.joinRefusal) throw keeping.joinRefusal
        const { person, snapshot, name, city } = keeping.joinAs
        const id = (keeping.created.length + 1).toString(16).padStart(32, '0')
        keeping.joined = { address, code }
        keeping.created.push({
          id,
          name,
          city,
          snapshot,
          journal: [],
          pushed: [],
          decided: new Set(),
          snapshots: [],
          sync: { address, business: 'c'.repeat(32), person, device: 2, seq: 0, nextCid: 1 },
        })
        return { id }
      },
      sync_push: ({ id, pushes }) => {
        const business = connected(id)
        business.pushed.push(...pushes)
        return { waiting: business.pushed.length - business.decided.size }
      },
      sync_next: async ({ id }) => {
        connected(id)
        const queue = queueOf(id)
        while (queue.events.length === 0) await new Promise((wake) => (queue.wake = wake))
        return { events: queue.events.splice(0) }
      },
      sync_snapshot: ({ id, seq, snapshot }) => {
        connected(id).snapshots.push({ seq, snapshot })
        return {}
      },
      sync_invite: ({ id, person }) => {
        connected(id)
        if (keeping.inviteRefusal) throw keeping.inviteRefusal
        keeping.invited = person
        return { code: CODE, expires: keeping.inviteExpires }
      },
      sync_revoke: ({ id, person }) => {
        connected(id)
        keeping.revoked = person
        return {}
      },
    }
  })
  host.connectRefusal = null
  host.joinRefusal = null
  host.inviteRefusal = null
  host.inviteExpires = Date.UTC(2026, 0, 11, 12, 54)
  // Hands events to the page's next sync_next; an applied entry of the device's own push
  // marks it decided, as the host takes it out of its outbox.
  host.emit = (id, events) => {
    const business = host.created.find((each) => each.id === id)
    for (const event of events) {
      if ((event.type === 'applied' && event.device === business.sync.device) || event.type === 'refused') {
        business.decided.add(event.cid)
      }
      if (event.type === 'applied') business.journal.push(JSON.stringify({ action: event.action, at: event.at, by: event.by, seq: event.seq }))
    }
    const queue = queueOf(id)
    queue.events.push(...events)
    queue.wake?.()
    queue.wake = null
  }
  return host
}

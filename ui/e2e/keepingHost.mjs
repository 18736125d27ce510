// A desktop host scripted by the test, for the page's kept businesses across page loads:
// it keeps what keep_create is handed (in `created`, in Node, so a reload finds it),
// lists it, opens it with the actions handed over since, and hands its snapshot over at
// the address keep_open gives. While `refusal` is set, keep_create is refused with it.
// `more(host, find)` gives further commands, or commands answered otherwise.
export async function installKeepingHost(page, more = () => ({})) {
  const host = { created: [], refusal: null }
  const find = (id) => host.created.find((business) => business.id === id)
  const answers = {
    keep_list: () => host.created.map(({ id, name, city }) => ({ id, name, city })),
    keep_create: ({ name, city, snapshot }) => {
      if (host.refusal) throw host.refusal
      const id = (host.created.length + 1).toString(16).padStart(32, '0')
      host.created.push({ id, name, city, snapshot, journal: [] })
      return { id }
    },
    keep_open: ({ id }) => {
      const business = find(id)
      if (!business) throw `no business ${id}`
      const { name, city, journal } = business
      return { name, city, snapshotAt: `/kept/${id}/snapshot`, journal, count: journal.length }
    },
    keep_append: ({ id, entries }) => {
      const business = find(id)
      business.journal.push(...entries)
      return { count: business.journal.length }
    },
  }
  Object.assign(answers, more(host, find))
  await page.exposeFunction('scriptedHostInvoke', async (name, args) => {
    try {
      return { ok: (await answers[name]?.(args)) ?? null }
    } catch (refusal) {
      return { refusal: String(refusal) }
    }
  })
  await page.addInitScript(() => {
    window.ondaroHost = {
      async invoke(name, args = {}) {
        const reply = await window.scriptedHostInvoke(name, args)
        if ('refusal' in reply) throw new Error(reply.refusal)
        return reply.ok
      },
    }
  })
  await page.route('**/kept/*/snapshot', (route) => {
    const business = find(new URL(route.request().url()).pathname.split('/').at(-2))
    if (!business) return route.fulfill({ status: 404 })
    return route.fulfill({ body: Buffer.from(business.snapshot, 'base64'), contentType: 'application/octet-stream' })
  })
  return host
}

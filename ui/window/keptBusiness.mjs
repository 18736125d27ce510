// What the kept-business tests do in the real window: keep a copy of the business on
// screen from the picker, ask the host how much it has committed, and dispatch through
// the page's own store.

// Keeps a copy of the business on screen as a person does, from the picker, and gives
// the id of the kept business it opened.
export async function keepCopyFromPicker(window) {
  await window.click('.shead .biz')
  const keep = await window.waitFor(
    () => {
      const index = [...document.querySelectorAll('.bizrow')].findIndex((row) => row.textContent.includes('Keep a copy of this business'))
      return index >= 0 ? index + 1 : null
    },
    [],
    'the picker offers no “Keep a copy of this business”',
  )
  await window.evaluate((index) => document.querySelectorAll('.bizrow')[index].click(), keep - 1)
  const opened = await window.waitFor(
    () => (/^\?business=[0-9a-f]{32}$/.test(location.search) && document.querySelector('.shell') ? location.search : null),
    [],
    'the copy did not open as a kept business',
  )
  return opened.slice('?business='.length)
}

// Resolves with how many actions the host holds once it has committed every batch the
// page has handed it: the host answers its commands in order, so an empty batch asked
// after them is answered after them.
export async function keptSoFar(window, id) {
  const { count } = await window.evaluate((business) => window.ondaroHost.invoke('keep_append', { id: business, entries: [] }), id)
  return count
}

// Dispatches each action through the page's store, as its screens do; fails on the
// first one the core refused or that changed nothing.
export async function dispatchAll(window, actions) {
  const refused = await window.evaluate((list) => {
    for (const action of list) {
      if (!window.ondaroProbe.store.dispatch(action)) return action
    }
    return null
  }, actions)
  if (refused) throw new Error(`the core did not apply ${JSON.stringify(refused)}`)
}

// Sends `text` in the order's thread as a person does: typed into the composer, sent with
// the button; resolves once the thread shows it.
export async function sendInThread(window, id, orderId, text) {
  await window.open({ business: id, route: `/order/${orderId}` })
  await window.type('.thread .composer .inp', text)
  await window.click('.thread .composer .send')
  await window.waitFor((sent) => document.querySelector('.thread').textContent.includes(sent), [text], `"${text}" did not reach the thread`)
}

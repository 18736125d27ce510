// A desktop host scripted by the test for the papers that leave the app: it answers
// paper_bill, paper_books and paper_open the way the real host does, and hears each
// call in `calls` with what the page showed at that moment (`shown`, read by
// `host.whilePrinting(page)` in Node while the page waits for the answer) and when the
// page made it (`calledAt`, the page's performance.now()). While `refusal` is set, every
// paper command is refused with it; while `held` is set, paper_bill answers only once
// the test calls `host.release()`.
import { installKeepingHost } from './keepingHost.mjs'

export async function installPapersHost(page) {
  let opened = 0
  let release = () => undefined
  const papers = new Map()
  const host = await installKeepingHost(page, () => ({
    paper_bill: async (args) => {
      const call = { name: 'paper_bill', args, shown: await host.whilePrinting(page) }
      host.calls.push(call)
      if (host.held) await new Promise((resume) => (release = resume))
      if (host.refusal) throw host.refusal
      const file = `${[args.business, args.code, args.billRef].filter(Boolean).map(cleaned).join(' — ')}.pdf`
      return { file, folder: 'Documents', paper: remember({ file }) }
    },
    paper_books: (args) => {
      host.calls.push({ name: 'paper_books', args })
      if (host.refusal) throw host.refusal
      const files = ['orders', 'payments', 'expenses'].map((table) => `${args.business} — books ${args.from} to ${args.to} — ${table}.csv`)
      return { files, folder: 'Documents', paper: remember({ folder: 'Documents' }) }
    },
    paper_open: ({ paper }) => {
      host.calls.push({ name: 'paper_open', args: { paper } })
      if (!papers.has(paper)) throw 'This paper was not written here.'
      if (host.openRefusal) throw host.openRefusal
      return null
    },
  }))
  const remember = (what) => {
    opened += 1
    const id = `paper-${opened}`
    papers.set(id, what)
    return id
  }
  Object.assign(host, {
    calls: [],
    held: false,
    openRefusal: null,
    release: () => release(),
    callsTo: (name) => host.calls.filter((call) => call.name === name),
    // What the bill's root holds as the host is asked to print it.
    whilePrinting: (shown) => shown.evaluate(paperOnPage),
  })
  await page.addInitScript(() => {
    const { invoke } = window.ondaroHost
    window.paperCallTimes = []
    window.ondaroHost.invoke = (name, args) => {
      if (name.startsWith('paper_')) window.paperCallTimes.push({ name, at: performance.now() })
      return invoke(name, args)
    }
  })
  return host
}

// A part of a file name as the host writes it: no character a file name cannot hold.
const cleaned = (part) => part.replace(/[/\\:*?"<>|]/g, '-')

// The bill as drawn in its print root: its texts by part, or null when there is none.
function paperOnPage() {
  const paper = document.querySelector('#paper .paper')
  if (!paper) return null
  const text = (selector) => paper.querySelector(selector)?.textContent ?? null
  return {
    outsideApp: !document.getElementById('root').contains(paper),
    business: text('.phead h1'),
    city: text('.pcity'),
    heading: text('.ptitle'),
    facts: [...paper.querySelectorAll('.pfacts > div')].map((fact) => `${fact.querySelector('dt').textContent}: ${fact.querySelector('dd').textContent}`),
    client: text('.pname'),
    lines: [...paper.querySelectorAll('.plines tbody tr')].map((row) => [...row.cells].map((cell) => cell.textContent)),
    balance: [...paper.querySelectorAll('.plines .pbal > *')].map((cell) => cell.textContent),
    footer: text('.pfoot'),
    fontsLoaded: document.fonts.status === 'loaded',
  }
}

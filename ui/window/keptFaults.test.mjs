// A kept business's faults in the real window: files the host cannot open, a disk that fills
// while actions are being kept, and a second window on a business already open elsewhere.
import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { execFileSync } from 'node:child_process'
import { createHash, randomBytes } from 'node:crypto'
import { closeSync, mkdirSync, openSync, readdirSync, readFileSync, unlinkSync, writeFileSync, writeSync } from 'node:fs'
import { join } from 'node:path'
import { setTimeout as sleep } from 'node:timers/promises'
import { withDeadline } from './deadline.mjs'
import { keptSoFar } from './keptBusiness.mjs'
import { startGroup } from './processGroup.mjs'
import { hostBinary, startWindowDriver } from './windowDriver.mjs'

const NAME = 'Matka Kulfi House'
const CITY = 'Pune'
const REFUSED = 'This business could not be opened: '
const NOT_SAVED = 'Changes are not being saved: the actions were not kept: '

// Keeps a copy of the sample on show, as the picker does: its id and the snapshot it holds.
function keepCopy(window) {
  return window.evaluate(
    async (name, city) => {
      const snapshot = window.ondaroProbe.store.save()
      const { id } = await window.ondaroHost.invoke('keep_create', { name, city, snapshot })
      return { id, snapshot }
    },
    NAME,
    CITY,
  )
}

function sendMessages(window, orderId, texts) {
  return window.evaluate(
    (orderId, texts) => texts.map((text) => window.ondaroProbe.store.dispatch({ type: 'SEND_MESSAGE', orderId, kind: 'text', text })),
    orderId,
    texts,
  )
}

// Every action the host holds after the snapshot, as the page handed each over, once it has
// committed what the page has handed it so far.
async function keptEntries(window, id) {
  await keptSoFar(window, id)
  const { journal } = await window.evaluate((id) => window.ondaroHost.invoke('keep_open', { id }), id)
  return journal
}

const sentTexts = (entries) =>
  entries
    .map((entry) => JSON.parse(entry).action)
    .filter((action) => action.type === 'SEND_MESSAGE')
    .map((action) => action.text)

function keptFailure(window) {
  return window.evaluate(() => document.querySelector('.keptfail')?.textContent ?? null)
}

// Waits until the open thread shows every text, and gives where each one stands in it.
async function placesInThread(window, texts) {
  return window.waitFor(
    (texts) => {
      const thread = document.querySelector('.thread')?.textContent ?? ''
      const places = texts.map((text) => thread.indexOf(text))
      return places.every((place) => place >= 0) ? places : null
    },
    [texts],
    `the thread does not show all of ${JSON.stringify(texts)}`,
  )
}

function assertInOrder(places, what) {
  assert.deepEqual(places, [...places].sort((a, b) => a - b), `${what} are out of order`)
}

const businessFile = (dataDir, id) => join(dataDir, `${id}.ondaro`)
const newBusinessId = () => randomBytes(16).toString('hex')
const sha256 = (path) => createHash('sha256').update(readFileSync(path)).digest('hex')
// The business's file and whatever lies beside it under its name (-wal, -shm, -journal).
const filesOf = (dataDir, id) => readdirSync(dataDir).filter((name) => name.startsWith(id)).sort()

// The state a snapshot (in base64, as the page saves it) holds: the bytes after its length
// in four bytes, little-endian, and before the dataset, which the file keeps apart.
function stateIn(snapshot) {
  const bytes = Buffer.from(snapshot, 'base64')
  return bytes.subarray(4, 4 + bytes.readUInt32LE(0))
}

// The page of `bytes` that holds a piece of the snapshot's state stored in it, filled with
// zeros.
function wipePageHolding(bytes, snapshot) {
  const pageSize = bytes.readUInt16BE(16) === 1 ? 65_536 : bytes.readUInt16BE(16)
  const stored = stateIn(snapshot)
  for (let start = Math.floor(stored.length / 2); start + 64 <= stored.length; start += 500) {
    const at = bytes.indexOf(stored.subarray(start, start + 64))
    if (at < 0) continue
    const wiped = Buffer.from(bytes)
    const page = Math.floor(at / pageSize)
    wiped.fill(0, page * pageSize, (page + 1) * pageSize)
    return wiped
  }
  throw new Error('no piece of the snapshot lies whole on one page of the file')
}

const schemaVersionOf = (bytes) => bytes.readUInt32BE(60)

function withSchemaVersion(bytes, version) {
  const changed = Buffer.from(bytes)
  changed.writeUInt32BE(version, 60)
  return changed
}

// Each bad file is made from the good business's file and the snapshot it holds; the host's
// refusal names the file, then says `reason` (or begins so, when not `exact`). `listed`:
// the damage lies past the name and city the picker reads.
const BAD_FILES = [
  {
    what: 'a corrupt file',
    make: ({ good, snapshot }) => wipePageHolding(good, snapshot),
    reason: 'is damaged: ',
    exact: false,
    listed: true,
  },
  {
    what: 'a truncated file',
    make: ({ good }) => good.subarray(0, Math.floor(good.length / 2)),
    reason: 'is damaged: ',
    exact: false,
    listed: false,
  },
  {
    what: 'a file from a newer version',
    make: ({ good }) => withSchemaVersion(good, schemaVersionOf(good) + 1),
    reason: ({ good }) =>
      `comes from a newer version of Ondaro (file version ${schemaVersionOf(good) + 1}, this version reads up to ${schemaVersionOf(good)})`,
    exact: true,
    listed: false,
  },
  {
    what: 'a file that is not SQLite at all',
    make: () => Buffer.from(`name,city\n${NAME},${CITY}\n`),
    reason: 'is not an Ondaro business file',
    exact: true,
    listed: false,
  },
]

// Two ways for the disk to fill under a running host. `fill` and `empty` act on the host
// with process id `pid`; `end` undoes what `prepare` did.
const FULL_DISKS = [
  {
    what: 'a file size limit of 0',
    reason: 'disk I/O error',
    prepare: () => ({
      // The soft limit alone: raising it again needs no privilege.
      fill: (pid) => execFileSync('prlimit', ['--pid', String(pid), '--fsize=0:']),
      empty: (pid) => execFileSync('prlimit', ['--pid', String(pid), '--fsize=unlimited:']),
      end: () => {},
    }),
  },
  {
    what: 'a small tmpfs filled to the last byte',
    reason: 'database or disk is full',
    // Null where this machine refuses the mount.
    prepare: (dataDir) => {
      mkdirSync(dataDir, { recursive: true })
      try {
        execFileSync('mount', ['-t', 'tmpfs', '-o', 'size=16m,mode=0700', 'tmpfs', dataDir], { stdio: 'pipe' })
      } catch {
        return null
      }
      const filler = join(dataDir, 'filler')
      return {
        fill: () => fillUp(filler),
        empty: () => unlinkSync(filler),
        end: () => execFileSync('umount', [dataDir]),
      }
    },
  },
]

// Writes `path` until the file system it lies on has no room left.
function fillUp(path) {
  const fd = openSync(path, 'w')
  try {
    for (const size of [1 << 20, 4096, 1]) {
      const chunk = Buffer.alloc(size, 0x2e)
      for (;;) {
        try {
          writeSync(fd, chunk)
        } catch (error) {
          if (error.code === 'ENOSPC') break
          throw error
        }
      }
    }
  } finally {
    closeSync(fd)
  }
}

// The environment a host process runs with: the display and session bus a second one needs.
function environmentOf(pid) {
  const entries = readFileSync(`/proc/${pid}/environ`, 'utf8').split('\0').filter(Boolean)
  return Object.fromEntries(entries.map((entry) => [entry.slice(0, entry.indexOf('=')), entry.slice(entry.indexOf('=') + 1)]))
}

// Run by a second host with --probe: what its page shows once it has started.
const WHAT_IT_SHOWS = `const refused = document.querySelector('.loadfail')
if (refused) return 'refused: ' + refused.textContent
if (document.querySelector('.shell')) return 'opened: ' + location.search`

describe('a kept business’s faults in the real window', { timeout: 600_000 }, () => {
  let driver
  before(async () => {
    driver = await startWindowDriver()
  })
  after(() => driver?.stop())

  // Opens a window on a fresh copy of kulfi kept in `dataDir`, at `route`.
  async function openKeptCopy(dataDir, route = '/') {
    const window = await driver.openWindow({ dataDir })
    try {
      const kept = await keepCopy(window)
      assert.deepEqual(await window.open({ business: kept.id, route }), { shell: true }, 'the kept copy did not open')
      return { window, ...kept }
    } catch (error) {
      await window.close().catch(() => undefined)
      throw error
    }
  }

  test('a damaged, cut, newer or foreign file is refused by name and reason, left as it was, and the rest still works', async () => {
    const dataDir = driver.scratch.freshDataDir()
    const window = await driver.openWindow({ dataDir })
    try {
      const { id: goodId, snapshot } = await keepCopy(window)
      // Made and not yet opened: the file alone holds the whole business.
      const good = readFileSync(businessFile(dataDir, goodId))
      const cases = BAD_FILES.map((c) => {
        const id = newBusinessId()
        const path = businessFile(dataDir, id)
        writeFileSync(path, c.make({ good, snapshot }))
        const reason = typeof c.reason === 'function' ? c.reason({ good }) : c.reason
        return { ...c, id, path, reason, hash: sha256(path), files: filesOf(dataDir, id) }
      })

      for (const c of cases) {
        const shown = await window.open({ business: c.id })
        const expected = `${REFUSED}\`${c.path}\` ${c.reason}`
        if (c.exact) {
          assert.deepEqual(shown, { failure: expected }, c.what)
        } else {
          assert.ok(shown.failure?.startsWith(expected), `${c.what}: expected a line beginning “${expected}”, got ${JSON.stringify(shown)}`)
        }
      }

      const text = 'The good one still keeps what is done in it'
      assert.deepEqual(await window.open({ business: goodId, route: '/order/o1' }), { shell: true }, 'the good business did not open')
      assert.deepEqual(await sendMessages(window, 'o1', [text]), [true])
      await placesInThread(window, [text])
      assert.deepEqual(sentTexts(await keptEntries(window, goodId)), [text], 'the good business did not keep its message')
      const listed = await window.evaluate(() => window.ondaroHost.invoke('keep_list'))
      const expectedList = [goodId, ...cases.filter((c) => c.listed).map((c) => c.id)].map((id) => ({ id, name: NAME, city: CITY }))
      const byId = (a, b) => a.id.localeCompare(b.id)
      assert.deepEqual(listed.sort(byId), expectedList.sort(byId), 'keep_list did not list the good business and only the readable ones')

      for (const c of cases) {
        assert.equal(sha256(c.path), c.hash, `${c.what} was changed`)
        assert.deepEqual(filesOf(dataDir, c.id), c.files, `${c.what} has files beside it it did not have`)
      }
    } finally {
      await window.close()
    }
  })

  for (const disk of FULL_DISKS) {
    test(`with ${disk.what}, the lasting line says why until there is room, and every action is kept in order`, async (t) => {
      const dataDir = driver.scratch.freshDataDir()
      const full = disk.prepare(dataDir)
      if (!full) {
        t.skip('this machine does not let a tmpfs be mounted')
        return
      }
      try {
        const earlier = ['Sent before the disk filled']
        const whileFull = ['Sent on a full disk · 1', 'Sent on a full disk · 2']
        const queued = ['Queued behind the refused batch · 1', 'Queued behind the refused batch · 2', 'Queued behind the refused batch · 3']
        const all = [...earlier, ...whileFull, ...queued]
        let id
        const first = await openKeptCopy(dataDir, '/order/o1')
        try {
          id = first.id
          const window = first.window
          assert.deepEqual(await sendMessages(window, 'o1', earlier), [true])
          await keptSoFar(window, id)
          const hosts = driver.runningHosts()
          assert.equal(hosts.length, 1, `expected one host, found ${JSON.stringify(hosts)}`)
          full.fill(hosts[0].pid)

          const expected = `${NOT_SAVED}${disk.reason}`
          assert.deepEqual(await sendMessages(window, 'o1', whileFull), [true, true])
          const line = await window.waitFor(
            () => document.querySelector('.keptfail')?.textContent,
            [],
            'no lasting line appeared while the disk was full',
          )
          assert.equal(line, expected)
          assert.deepEqual(await sendMessages(window, 'o1', queued), [true, true, true])
          assertInOrder(await placesInThread(window, all), 'the messages on screen')
          // Two retries and more: the line stays for as long as the host refuses.
          for (const until = Date.now() + 5_000; Date.now() < until; ) {
            assert.equal(await keptFailure(window), expected, 'the lasting line changed while the disk was still full')
            await sleep(200)
          }

          full.empty(hosts[0].pid)
          await window.waitFor(() => !document.querySelector('.keptfail'), [], 'the lasting line stayed once there was room', 15_000)
          await keptSoFar(window, id)
        } finally {
          await first.window.close()
        }

        const again = await driver.openWindow({ dataDir })
        try {
          assert.equal(await again.evaluate(() => location.search), `?business=${id}`, 'the next start did not open the kept business')
          await again.open({ business: id, route: '/order/o1' })
          assertInOrder(await placesInThread(again, all), 'the messages after the restart')
          const journal = await keptEntries(again, id)
          assert.equal(new Set(journal).size, journal.length, `a refused batch was kept twice: ${journal.join('\n')}`)
          assert.deepEqual(sentTexts(journal), all, 'the journal does not hold every message sent, once each, in order')
        } finally {
          await again.close()
        }
      } finally {
        full.end()
      }
    })
  }

  test('a second window on the open business is refused, and the first keeps working', async () => {
    const dataDir = driver.scratch.freshDataDir()
    const { window, id } = await openKeptCopy(dataDir, '/order/o1')
    try {
      const hosts = driver.runningHosts()
      assert.equal(hosts.length, 1, `expected one host, found ${JSON.stringify(hosts)}`)
      // It starts on the business last open, as a second start by hand would.
      const second = startGroup(hostBinary(), ['--data-dir', dataDir, '--probe', WHAT_IT_SHOWS], { env: environmentOf(hosts[0].pid) })
      try {
        const exited = await withDeadline(second.exit, 60_000, 'the second host did not exit after its probe')
        assert.deepEqual(exited, { code: 0, signal: null }, `the second host ended so: ${second.output().slice(-2000)}`)
        const shown = second.output().match(/^(?:refused|opened): .*$/m)?.[0]
        assert.equal(
          shown,
          `refused: ${REFUSED}the business is open in another Ondaro window`,
          `the second host printed: ${second.output().slice(-2000)}`,
        )
      } finally {
        await second.end()
      }

      const text = 'Still kept after the second window was refused'
      assert.deepEqual(await sendMessages(window, 'o1', [text]), [true])
      await placesInThread(window, [text])
      assert.deepEqual(sentTexts(await keptEntries(window, id)), [text], 'the first window’s message was not kept')
      assert.equal(await keptFailure(window), null, 'the first window says its changes are not being saved')
    } finally {
      await window.close()
    }
  })
})

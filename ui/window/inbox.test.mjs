import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { readFileSync } from 'node:fs'
import { join } from 'node:path'
import { startWindowDriver } from './windowDriver.mjs'

const kulfi = JSON.parse(readFileSync(new URL('../../demos/kulfi.json', import.meta.url), 'utf8'))

// The sample's orders by their last activity, newest first, the cancelled one last.
const INBOX = [
  ['o6', 'MKH·06'],
  ['o4', 'MKH·04'],
  ['o1', 'MKH·01'],
  ['o3', 'MKH·03'],
  ['o2', 'MKH·02'],
  ['o8', 'MKH·08'],
  ['o5', 'MKH·05'],
  ['o7', 'MKH·07'],
]

function expectedRow([id, code]) {
  const order = kulfi.orders.find((o) => o.id === id)
  return {
    name: kulfi.clients.find((client) => client.id === order.clientId).name,
    code,
    title: order.title,
    stamp: order.cancelled ? 'Cancelled' : kulfi.stages.find((stage) => stage.id === order.stageId).name,
  }
}

function readInbox() {
  return [...document.querySelectorAll('.orow')].map((row) => ({
    name: row.querySelector('.ttl').textContent,
    code: row.querySelector('.keytag').textContent,
    title: row.querySelector('.orow-text > .meta').textContent,
    stamp: row.querySelector('.stamp')?.textContent ?? null,
  }))
}

describe('the real window on the kulfi sample', { timeout: 120_000 }, () => {
  let driver
  before(async () => {
    driver = await startWindowDriver()
  })
  after(() => driver?.stop())

  test('opens on the owner’s inbox with every order of the sample, newest activity first', async () => {
    const window = await driver.openWindow()
    try {
      const shellText = await window.evaluate(() => document.querySelector('.shell').textContent)
      assert.ok(shellText.includes(kulfi.business.name), `the shell does not name ${kulfi.business.name}: ${shellText.slice(0, 200)}`)
      assert.equal(await window.evaluate(() => document.querySelectorAll('.home').length), 1, 'the owner’s home is not on screen')
      assert.deepEqual(await window.evaluate(readInbox), INBOX.map(expectedRow))
    } finally {
      await window.close()
    }
  })

  const layouts = [
    { width: 1280, height: 860, nav: '.dnav', threadBeside: true },
    { width: 390, height: 844, nav: '.tabbar', threadBeside: false },
  ]
  for (const { width, height, nav, threadBeside } of layouts) {
    test(`at ${width} px a click on an order opens its thread ${threadBeside ? 'beside the inbox' : 'alone'} and takes a typed message`, async () => {
      const window = await driver.openWindow()
      try {
        await window.resize(width, height)
        await window.find(`${nav}`)
        const folder = process.env.ONDARO_WINDOW_SHOTS || driver.scratch.root
        const shot = await window.screenshot(join(folder, `inbox-${width}.png`))
        assert.equal(shot.width, width, 'the screenshot is not of the whole window')

        const [id, code] = INBOX[1]
        const order = kulfi.orders.find((o) => o.id === id)
        assert.equal(await window.text('.orow:nth-child(2) .keytag'), code)
        await window.click('.orow:nth-child(2)')
        await window.waitFor((hash) => location.hash === hash && document.querySelector('.thread'), [`#/order/${id}`], `the thread of ${code} did not open`)
        const opened = await window.evaluate(() => ({
          home: document.querySelectorAll('.home').length,
          threadInPane: document.querySelectorAll('.split-detail .thread').length,
          selected: document.querySelector('.orow.sel .keytag')?.textContent ?? null,
          thread: document.querySelector('.thread').textContent,
        }))
        assert.ok(opened.thread.includes(order.messages.at(-1).text), `the thread of ${code} does not show its last message`)
        assert.deepEqual(
          { home: opened.home, threadInPane: opened.threadInPane, selected: opened.selected },
          threadBeside ? { home: 1, threadInPane: 1, selected: code } : { home: 0, threadInPane: 0, selected: null },
        )

        // Typed with the real window's keyboard events, sent with its mouse.
        const note = `Sent from the real window at ${width} px`
        await window.type('.thread .composer .inp', note)
        await window.click('.thread .composer .send')
        await window.waitFor((text) => document.querySelector('.thread').textContent.includes(text), [note], 'the typed message did not reach the thread')
        assert.equal(await window.evaluate(() => document.querySelector('.thread .composer .inp').value), '', 'the composer kept the sent text')
        await window.screenshot(join(folder, `thread-${width}.png`))
      } finally {
        await window.close()
      }
    })
  }

  test('a pane that scrolls keeps its scrollbar inside its own room, under any sheet', async () => {
    const window = await driver.openWindow()
    try {
      await window.resize(1280, 600)
      await window.find('.split-list')
      // An overlay scrollbar takes no room and is painted above the picker's dialog.
      const list = await window.evaluate(() => {
        const pane = document.querySelector('.split-list')
        const style = getComputedStyle(pane)
        const borders = parseFloat(style.borderLeftWidth) + parseFloat(style.borderRightWidth)
        return { scrolls: pane.scrollHeight > pane.clientHeight, gutter: pane.offsetWidth - pane.clientWidth - borders }
      })
      assert.ok(list.scrolls, 'the inbox does not scroll at this height')
      assert.equal(list.gutter, 10, 'the inbox list’s scrollbar takes no room of its own')
    } finally {
      await window.close()
    }
  })
})

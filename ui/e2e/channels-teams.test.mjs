import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { startPage } from './harness.mjs'
import { NARROW, WIDE, navEntries } from './shellPage.mjs'
import {
  closeByScrim,
  goTo,
  kulfi,
  NOW_LABEL,
  openOrderPage,
  openSheet,
  longTalk,
  openedAtNewest,
  paneConversation,
  readBackWithDraft,
  switchViewer,
} from './orderPage.mjs'
import { channelEntries, channelHead, teamRows } from './queuePage.mjs'

// The kulfi sample with the kitchen's last word from Suresh, so the owner has it unread.
function kulfiWithKitchenUnread() {
  const dataset = kulfi()
  dataset.channels.find((channel) => channel.teamId === 'kitchen').messages.push({
    kind: 'text',
    author: 'Suresh',
    at: '-1h',
    text: 'Rabdi base is on the stove.',
  })
  return dataset
}

async function openTeams(harness, { path = '/teams', viewport = WIDE, viewer = 'owner', dataset } = {}) {
  const shell = await openOrderPage(harness, { viewport, viewer, dataset })
  await goTo(shell, path)
  return shell
}

function teamBadge(page) {
  return navEntries(page).then((entries) => entries.find((entry) => entry.label === 'Team' || entry.label === 'Teams').badge)
}

const sheetButton = (page, name) => openSheet(page).getByRole('button', { name, exact: true })

describe('team channels', () => {
  let harness
  before(async () => {
    harness = await startPage()
  })
  after(() => harness.close())

  for (const viewport of [WIDE, NARROW]) {
    test(`a member opening another team's route sees the own team's channel at ${viewport.width} px`, async () => {
      const shell = await openTeams(harness, { path: '/teams/delivery', viewport, viewer: 'm-suresh' })
      assert.deepEqual(await channelHead(shell.page), {
        kind: 'screen',
        label: 'Kitchen · Matka Kulfi House',
        title: 'Team',
        sub: 'Suresh +1',
        back: false,
      })
      assert.equal(await shell.page.locator('.split').count(), 0)
      const texts = (await channelEntries(shell.page)).filter((entry) => entry.kind === 'bubble').map((entry) => entry.text)
      assert.equal(texts.at(-1), "Yes, start tonight. I'll call him and confirm 40 litres.")
      assert.equal(await teamBadge(shell.page), '', 'the channel is marked seen')
      assert.equal(await shell.page.evaluate(() => location.hash), '#/teams/delivery', 'the route is left as it was')
      assert.deepEqual(shell.errors, [])
      await shell.context.close()
    })
  }

  test("the owner's wide /teams opens the first team beside the list and marks it seen", async () => {
    const shell = await openTeams(harness, { dataset: kulfiWithKitchenUnread() })
    const rows = await teamRows(shell.page)
    assert.deepEqual(rows.map((row) => [row.name, row.selected, row.unread]), [
      ['Kitchen', true, null],
      ['Delivery', false, '1'],
      ['Accounts', false, null],
    ])
    assert.equal(rows[1].unreadLabel, '1 unread')
    assert.deepEqual(await channelHead(shell.page), {
      kind: 'top',
      label: null,
      title: 'Kitchen',
      sub: 'Suresh +1 · Matka Kulfi House',
      back: false,
    })
    assert.equal(await shell.page.evaluate(() => location.hash), '#/teams')

    // Another row opens its channel in the pane, and the list stays.
    await shell.page.locator('.trow', { hasText: 'Delivery' }).click()
    await shell.settle()
    assert.equal(await shell.page.evaluate(() => location.hash), '#/teams/delivery')
    assert.deepEqual((await teamRows(shell.page)).map((row) => [row.selected, row.unread]), [
      [false, null],
      [true, null],
      [false, null],
    ])
    assert.deepEqual(shell.errors, [])
    await shell.context.close()
  })

  test('another team opened beside the list starts afresh at its newest message', async () => {
    const dataset = kulfi()
    for (const teamId of ['kitchen', 'delivery']) {
      dataset.channels.find((channel) => channel.teamId === teamId).messages = longTalk(teamId, 1)
    }
    const shell = await openTeams(harness, { path: '/teams/kitchen', dataset })
    const { title: kitchenTitle, ...kitchen } = await paneConversation(shell.page)
    assert.deepEqual(kitchen, openedAtNewest('kitchen'))
    const readBack = await readBackWithDraft(shell, 'Half a thought')
    assert.deepEqual([readBack.first, readBack.count, readBack.newestInView], ['kitchen message 1', 80, false])

    await shell.page.locator('.trow', { hasText: 'Delivery' }).click()
    await shell.settle()
    const { title: deliveryTitle, ...delivery } = await paneConversation(shell.page)
    assert.notEqual(deliveryTitle, kitchenTitle)
    assert.deepEqual(delivery, openedAtNewest('delivery'))
    assert.deepEqual(shell.errors, [])
    await shell.context.close()
  })

  test("the owner's narrow /teams is the list alone; a row opens with Enter and the back button returns", async () => {
    const shell = await openTeams(harness, { viewport: NARROW, dataset: kulfiWithKitchenUnread() })
    assert.equal(await shell.page.locator('.thread').count(), 0)
    const rows = await teamRows(shell.page)
    assert.deepEqual(rows.map((row) => row.unread), ['1', '1', null], 'nothing is opened, nothing is marked seen')
    await shell.page.locator('.trow', { hasText: 'Delivery' }).focus()
    await shell.page.keyboard.press('Enter')
    await shell.page.waitForFunction(() => location.hash === '#/teams/delivery')
    await shell.settle()
    const head = await channelHead(shell.page)
    assert.equal(head.title, 'Delivery')
    assert.equal(head.back, true)
    await shell.page.getByRole('button', { name: 'Back' }).click()
    await shell.page.waitForFunction(() => location.hash === '#/teams')
    await shell.settle()
    assert.equal(await shell.page.locator('.trow').count(), 3)
    await shell.context.close()
  })

  test('list rows: members lines, previews and when labels', async () => {
    const dataset = kulfi()
    dataset.teams.push({ id: 'packing', name: 'Packing', stageIds: [] })
    dataset.members.push({ id: 'm-neha', name: 'Neha', teamId: 'delivery' })
    const shell = await openTeams(harness, { viewport: NARROW, dataset })
    const rows = await teamRows(shell.page)
    assert.deepEqual(rows.map((row) => [row.name, row.members]), [
      ['Kitchen', 'Suresh +1'],
      ['Delivery', 'Ravi +1'],
      ['Accounts', 'Anjali'],
      ['Packing', 'No members yet'],
    ])
    assert.equal(rows[0].preview, "You: Yes, start tonight. I'll call him and confirm 40 litres.")
    assert.equal(rows[1].preview, 'Ravi: Scooter 2 needs a new rear tyre. Using scooter 1 for all runs till Thursday.')
    assert.equal(rows[2].preview, 'No messages yet')
    assert.match(rows[0].when, /^\d{1,2}:\d\d am$/, 'a message of today shows its time')
    assert.deepEqual(rows.slice(1).map((row) => row.when), ['Yesterday', null, null])
    assert.deepEqual(rows.map((row) => row.href), ['#/teams/kitchen', '#/teams/delivery', '#/teams/accounts', '#/teams/packing'])
    await shell.context.close()
  })

  test('a quiet channel, and a channel whose only entries are requests', async () => {
    const shell = await openTeams(harness, { path: '/teams/accounts', viewport: NARROW })
    assert.deepEqual(await channelEntries(shell.page), [{ kind: 'sysmsg', text: 'Channel is quiet.' }])
    await switchViewer(shell, 'm-anjali')
    await shell.dispatch({ type: 'ADD_REQUEST', text: 'Receipt book', detail: '', amountPaise: 0, urgent: false, orderId: '' })
    await shell.settle()
    assert.deepEqual(await channelEntries(shell.page), [{ kind: 'request', label: 'Accounts · R100' }])
    await shell.context.close()
  })

  test('the composer sends as typed, never a blank, and the channel scrolls to it', async () => {
    for (const viewport of [WIDE, NARROW]) {
      const shell = await openTeams(harness, { path: '/teams/kitchen', viewport })
      const input = shell.page.getByLabel('Message Kitchen…')
      const send = shell.page.locator('.composer').getByRole('button', { name: 'Send' })
      await input.fill('   ')
      assert.equal(await send.isDisabled(), true)
      await input.press('Enter')
      await shell.settle()
      await input.fill('  Freezer 2 fixed  ')
      await input.press('Enter')
      await shell.settle()
      assert.equal(await input.inputValue(), '')
      const entries = await channelEntries(shell.page)
      assert.equal(entries.length, 5, 'one message more, the blank not sent')
      assert.deepEqual(entries.at(-1), { kind: 'bubble', own: true, bcast: false, megaphone: false, meta: `You · ${NOW_LABEL}`, text: '  Freezer 2 fixed  ' })
      await shell.page.waitForFunction(() => {
        const end = document.querySelector('.thread .endmark').getBoundingClientRect()
        const composer = document.querySelector('.composer').getBoundingClientRect()
        return end.bottom <= composer.top + 1 && end.bottom > 0
      })
      await shell.context.close()
    }
  })

  test('the broadcast wording with three, one and no teams chosen', async () => {
    const shell = await openTeams(harness, { viewport: NARROW })
    await shell.page.getByRole('button', { name: 'Broadcast' }).click()
    await shell.settle()
    const sheet = openSheet(shell.page)
    const chips = sheet.locator('.chip')
    assert.deepEqual(await chips.evaluateAll((all) => all.map((chip) => [chip.textContent, chip.getAttribute('aria-pressed')])), [
      ['Kitchen', 'true'],
      ['Delivery', 'true'],
      ['Accounts', 'true'],
    ])
    const sendButton = sheet.getByRole('button', { name: /Send to/ })
    assert.equal(await sendButton.textContent(), ' Send to 3 teams')
    assert.equal(await sendButton.isDisabled(), true, 'nothing typed yet')
    assert.equal(await sheet.getByRole('textbox').evaluate((area) => area === document.activeElement), true, 'the text takes the focus')
    await sheet.getByRole('textbox').fill('Festival week')
    assert.equal(await sendButton.isDisabled(), false)
    await sheetButton(shell.page, 'Kitchen').click()
    await sheetButton(shell.page, 'Accounts').click()
    await shell.settle()
    assert.equal(await sendButton.textContent(), ' Send to 1 team')
    assert.equal(await sheetButton(shell.page, 'Kitchen').getAttribute('aria-pressed'), 'false')
    await sheetButton(shell.page, 'Delivery').click()
    await shell.settle()
    assert.equal(await sendButton.textContent(), ' Send to 0 teams')
    assert.equal(await sendButton.isDisabled(), true)
    await closeByScrim(shell)
    await shell.page.getByRole('button', { name: 'Broadcast' }).click()
    await shell.settle()
    assert.equal(await sendButton.textContent(), ' Send to 3 teams', 'every opening starts with all teams')
    assert.equal(await sheet.getByRole('textbox').inputValue(), '')
    await shell.context.close()
  })

  test('a broadcast to two of three teams lands in exactly those channels, unread for their members', async () => {
    const shell = await openTeams(harness, { viewport: WIDE })
    const before = await shell.page.evaluate(() => window.ondaroProbe.store.view('channelTimeline', { teamId: 'delivery' }).total)
    const opener = shell.page.getByRole('button', { name: 'Broadcast' })
    await opener.click()
    await shell.settle()
    await openSheet(shell.page).getByRole('textbox').fill('Festival week Saturday — double batch')
    await sheetButton(shell.page, 'Delivery').click()
    await sheetButton(shell.page, 'Send to 2 teams').click()
    await shell.settle()
    assert.equal(await openSheet(shell.page).count(), 0, 'sending closes the sheet')
    assert.equal(await opener.evaluate((button) => button === document.activeElement), true, 'the focus is back on Broadcast')
    assert.deepEqual((await channelEntries(shell.page)).at(-1), {
      kind: 'bubble',
      own: true,
      bcast: true,
      megaphone: true,
      meta: `You · ${NOW_LABEL}`,
      text: 'Festival week Saturday — double batch',
    })
    const after = await shell.page.evaluate(() => window.ondaroProbe.store.view('channelTimeline', { teamId: 'delivery' }).total)
    assert.equal(after, before, 'nothing for Delivery')

    // Away from the channels, so that no channel is opened by the switch.
    await goTo(shell, '/requests')
    for (const [viewer, badge] of [['m-suresh', '2'], ['m-anjali', '1'], ['m-ravi', '']]) {
      await switchViewer(shell, viewer)
      assert.equal(await teamBadge(shell.page), badge, `${viewer}'s Team badge`)
    }
    await switchViewer(shell, 'm-anjali')
    await goTo(shell, '/teams')
    assert.deepEqual((await channelEntries(shell.page)).at(-1), {
      kind: 'bubble',
      own: false,
      bcast: true,
      megaphone: true,
      meta: `Meera · ${NOW_LABEL}`,
      text: 'Festival week Saturday — double batch',
    })
    assert.equal(await teamBadge(shell.page), '', 'opening the channel reads it')
    await shell.context.close()
  })

  test('the notification rules sheet starts again from its table at each opening', async () => {
    const shell = await openTeams(harness, { viewport: NARROW })
    const opener = shell.page.getByRole('button', { name: 'Notification rules' })
    const settings = () =>
      openSheet(shell.page).getByRole('radiogroup').evaluateAll((groups) =>
        groups.map((group) => [group.getAttribute('aria-labelledby') && document.getElementById(group.getAttribute('aria-labelledby')).textContent, group.querySelector('[aria-checked="true"]').textContent]),
      )
    await opener.click()
    await shell.settle()
    assert.match(await openSheet(shell.page).textContent(), /Ping buzzes your phone now; Digest waits for the morning summary\./)
    assert.deepEqual(await settings(), [
      ['Client note logged', 'Ping'],
      ['Request filed', 'Ping'],
      ['Stage marked done', 'Digest'],
      ['Payment received', 'Ping'],
      ['Team channel messages', 'Digest'],
    ])
    const requestFiled = openSheet(shell.page).getByRole('radiogroup', { name: 'Request filed' })
    await requestFiled.getByRole('radio', { name: 'Off' }).click()
    // The arrow keys move the choice along the group, round from the last to the first.
    await requestFiled.getByRole('radio', { name: 'Off' }).press('ArrowRight')
    await shell.settle()
    assert.equal(await requestFiled.locator('[aria-checked="true"]').textContent(), 'Ping')
    assert.equal(await requestFiled.getByRole('radio', { name: 'Ping' }).evaluate((radio) => radio === document.activeElement), true)
    await requestFiled.getByRole('radio', { name: 'Ping' }).press('ArrowLeft')
    await shell.settle()
    assert.equal((await settings())[1][1], 'Off')
    assert.equal(await requestFiled.locator('.on').textContent(), 'Off')

    await shell.page.keyboard.press('Escape')
    await shell.settle()
    assert.equal(await openSheet(shell.page).count(), 0)
    assert.equal(await opener.evaluate((button) => button === document.activeElement), true, 'the focus is back on the bell')
    await opener.click()
    await shell.settle()
    assert.equal((await settings())[1][1], 'Ping')
    await shell.context.close()
  })

  test('hostile channel and broadcast texts are shown as text, the layout intact', async () => {
    const hostile = ['<img src=x onerror=alert(1)>', '\u202Eevil — reversed', 'w'.repeat(2000), '🍦🔥 kulfi 👩🏽‍🍳']
    for (const viewport of [NARROW, WIDE]) {
      const shell = await openTeams(harness, { path: '/teams/kitchen', viewport })
      for (const text of hostile.slice(0, 3)) await shell.dispatch({ type: 'SEND_CHANNEL', teamId: 'kitchen', text })
      await shell.dispatch({ type: 'BROADCAST', text: hostile[3], teamIds: ['kitchen'] })
      await shell.settle()
      const texts = (await channelEntries(shell.page)).slice(-4).map((entry) => entry.text)
      assert.deepEqual(texts, hostile)
      assert.equal(await shell.page.locator('.msgs img').count(), 0)
      const overflow = await shell.page.evaluate(() => document.documentElement.scrollWidth - innerWidth)
      assert.ok(overflow <= 0, `the page does not scroll sideways (${overflow} px)`)
      const widest = await shell.page.locator('.msgrow').evaluateAll((rows) => Math.max(...rows.map((row) => row.getBoundingClientRect().right)))
      assert.ok(widest <= (await shell.page.evaluate(() => innerWidth)), 'every bubble fits the window')
      if (viewport === NARROW) {
        await goTo(shell, '/teams')
        const preview = (await teamRows(shell.page))[0].preview
        assert.equal(preview, `You: ${hostile[3]}`)
        const row = await shell.page.locator('.trow').first().evaluate((link) => link.scrollWidth - link.clientWidth)
        assert.ok(row <= 0, 'the row keeps its width')
      }
      assert.deepEqual(shell.dialogs, [])
      await shell.context.close()
    }
  })

  test('a route naming no team says so', async () => {
    for (const viewport of [WIDE, NARROW]) {
      const shell = await openTeams(harness, { path: '/teams/nowhere', viewport })
      assert.equal(await shell.page.locator('.tb h1').textContent(), 'Team not found')
      assert.equal(await shell.page.locator('.composer').count(), 0)
      assert.deepEqual(shell.errors, [])
      await shell.context.close()
    }
  })
})

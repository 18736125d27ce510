import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { startPage } from './harness.mjs'
import { NARROW, WIDE } from './shellPage.mjs'
import { HOSTILE_NAMES, overflowsSideways } from './adminPage.mjs'
import { goTo, openOrderPage, takeToasts, withoutIsolates } from './orderPage.mjs'
import { addPerson, addTeam, businessField, businessScreen, cardButton, peopleGroups, teamCards, typeAndLeave } from './businessPage.mjs'

const isFocused = (locator) => locator.evaluate((element) => element === document.activeElement)

describe('the business screen', () => {
  let harness
  before(async () => {
    harness = await startPage()
  })
  after(() => harness.close())

  // A sample's navigation stays as it was; a kept business lists the screen (the window tests).
  test('opens at its address though a sample lists it nowhere, and a member is sent home from it', async () => {
    const shell = await openOrderPage(harness, { path: '#/business' })
    await businessScreen(shell.page).waitFor()
    assert.equal(await shell.page.locator('.navlink', { hasText: 'Business' }).count(), 0)
    await shell.dispatch({ type: 'SET_VIEWER', id: 'm-ravi' })
    await shell.settle()
    assert.equal(await businessScreen(shell.page).count(), 0)
    assert.notEqual(await shell.page.evaluate(() => location.hash), '#/business')
    await shell.context.close()
  })

  for (const viewport of [WIDE, NARROW]) {
    test(`a renamed business shows in the header and navigation once the field is left, at ${viewport.width} px`, async () => {
      const shell = await openOrderPage(harness, { viewport, path: '#/business' })
      const name = businessField(shell.page, 'Business name')
      // Typing alone changes nothing: the name is sent when the field is left.
      await name.fill('  Kulfi Kart  ')
      await shell.settle()
      assert.equal((await shell.view('business')).name, 'Matka Kulfi House')
      await name.press('Enter')
      await shell.settle()
      assert.equal((await shell.view('business')).name, 'Kulfi Kart')
      assert.equal(await name.inputValue(), 'Kulfi Kart')
      assert.equal(await shell.page.locator('.shead .biz').textContent(), 'Kulfi Kart')
      if (viewport === WIDE) assert.match(await shell.page.locator('.dnav .brand').textContent(), /^Kulfi Kart/)

      // A blank name is refused with its toast, and the field shows the kept name again.
      await typeAndLeave(name, '   ', 'Tab')
      await shell.settle()
      assert.deepEqual(await takeToasts(shell), ['Can\'t rename — the name is blank. ✕'])
      assert.equal(await name.inputValue(), 'Kulfi Kart')

      // The city may be blank; Escape puts back what was typed over.
      const city = businessField(shell.page, 'City')
      await city.fill('Nashik')
      await city.press('Escape')
      assert.equal(await city.inputValue(), 'Pune')
      await typeAndLeave(city, '', 'Enter')
      await shell.settle()
      assert.equal((await shell.view('business')).city, '')
      assert.deepEqual(shell.errors, [])
      await shell.context.close()
    })
  }

  test('a team added, a person invited into it and marked joined: in the switcher and the team’s channel', async () => {
    const shell = await openOrderPage(harness, { path: '#/business' })
    await addTeam(shell, 'Packing')
    assert.deepEqual((await teamCards(shell.page)).at(-1), {
      name: 'Packing',
      meta: 'No one yet · does no stages',
      refusal: null,
      removable: true,
    })
    await addPerson(shell, { name: 'Farah', role: 'Boxes and labels', team: 'Packing' })
    const packing = (await peopleGroups(shell.page)).find((group) => group.team === 'Packing')
    assert.deepEqual(packing.people, [{ name: 'Farah', status: 'Invited', role: 'Boxes and labels' }])
    const switcher = shell.page.getByLabel('Viewing as')
    assert.equal(await switcher.locator('option', { hasText: 'Farah' }).count(), 0, 'an invited person is not a persona yet')

    await cardButton(shell.page, 'Farah', 'Mark joined').click()
    await shell.settle()
    const joined = (await peopleGroups(shell.page)).find((group) => group.team === 'Packing')
    assert.equal(joined.people[0].status, 'Joined')
    assert.equal(await switcher.locator('option', { hasText: 'Farah' }).count(), 1)

    // With a person in it the team cannot go, and says why.
    const cards = await teamCards(shell.page)
    assert.deepEqual(cards.at(-1).removable, false)
    assert.equal(cards.at(-1).refusal, 'Can\'t remove — this team still has people. Move or remove them first.')

    const teamId = (await shell.view('businessSettings')).teams.at(-1).id
    await goTo(shell, `/teams/${teamId}`)
    const row = shell.page.locator('.trow', { hasText: 'Packing' })
    assert.equal(withoutIsolates(await row.locator('.tmembers').textContent()), 'Farah')
    await shell.context.close()
  })

  test('a team that does stages cannot be removed and says why; an empty one goes', async () => {
    const shell = await openOrderPage(harness, { path: '#/business' })
    const kitchen = (await teamCards(shell.page))[0]
    assert.equal(kitchen.removable, false)
    assert.equal(kitchen.refusal, 'Can\'t remove — this team still does stages. Hand them to another team first.')
    const remove = shell.page.getByRole('button', { name: 'Remove Kitchen' })
    assert.equal(await remove.isDisabled(), true)
    const described = await remove.evaluate((button) => document.getElementById(button.getAttribute('aria-describedby'))?.textContent)
    assert.equal(described, kitchen.refusal)

    await addTeam(shell, 'Spare')
    await shell.page.getByRole('button', { name: 'Remove Spare' }).click()
    await shell.settle()
    assert.deepEqual((await teamCards(shell.page)).map((team) => team.name), ['Kitchen', 'Delivery', 'Accounts'])
    await shell.context.close()
  })

  test('a person moved to another team and removed; their name stays in what they wrote', async () => {
    const shell = await openOrderPage(harness, { path: '#/business' })
    await cardButton(shell.page, 'Lata', 'Move to…').click()
    await shell.settle()
    await shell.page.getByRole('dialog').getByRole('button', { name: 'Delivery' }).click()
    await shell.settle()
    const groups = await peopleGroups(shell.page)
    assert.deepEqual(groups.map((group) => [group.team, group.people.map((person) => person.name)]), [
      ['Kitchen', ['Suresh']],
      ['Delivery', ['Lata', 'Ravi', 'Imran']],
      ['Accounts', ['Anjali']],
    ])
    await shell.page.getByRole('button', { name: 'Remove Suresh' }).click()
    await shell.settle()
    const kitchen = (await peopleGroups(shell.page))[0]
    assert.deepEqual(kitchen.people, [])
    assert.equal(kitchen.empty, 'No one in Kitchen yet')
    // People are told apart by name: the kitchen channel still shows who wrote there.
    await goTo(shell, '/teams/kitchen')
    assert.match(withoutIsolates(await shell.page.locator('.msgs').textContent()), /Suresh/)
    assert.deepEqual(shell.errors, [])
    await shell.context.close()
  })

  test('a name someone already goes by is refused with a toast on rename, and stops the add sheet', async () => {
    const shell = await openOrderPage(harness, { path: '#/business' })
    const nameOf = (who) => (page) => businessScreen(page).getByRole('group', { name: who, exact: true }).getByRole('textbox')
    const cases = [
      { label: 'Ravi', field: nameOf('Ravi'), taken: 'meera', toast: 'Can\'t rename — someone is already called “Meera”. Use a different name.', kept: 'Ravi' },
      { label: 'Lata', field: nameOf('Lata'), taken: ' Suresh ', toast: 'Can\'t rename — someone is already called “Suresh”. Use a different name.', kept: 'Lata' },
      { label: 'Delivery', field: nameOf('Delivery'), taken: 'KITCHEN', toast: 'Can\'t rename — a team is already called “Kitchen”. Use a different name.', kept: 'Delivery' },
      { label: 'owner', field: (page) => businessField(page, 'Your name'), taken: 'Anjali', toast: 'Can\'t rename — someone is already called “Anjali”. Use a different name.', kept: 'Meera' },
    ]
    for (const c of cases) {
      const field = c.field(shell.page)
      await typeAndLeave(field, c.taken, 'Enter')
      await shell.settle()
      assert.deepEqual((await takeToasts(shell)).map(withoutIsolates), [`${c.toast} ✕`], c.label)
      assert.equal(await field.inputValue(), c.kept, `${c.label}: the field shows the kept name`)
    }

    await shell.page.getByRole('button', { name: 'Add person', exact: true }).click()
    await shell.settle()
    const sheet = shell.page.getByRole('dialog')
    await sheet.getByRole('textbox', { name: 'Name' }).fill('imran')
    await shell.settle()
    assert.equal(withoutIsolates(await sheet.locator('.refusal').textContent()), 'Can\'t add — someone is already called “Imran”. Use a different name.')
    assert.equal(await sheet.getByRole('button', { name: 'Invite' }).isDisabled(), true)
    await shell.context.close()
  })

  test('works from the keyboard alone: a team added with its colour, a person invited, the focus kept', async () => {
    const shell = await openOrderPage(harness, { path: '#/business' })
    const { page } = shell
    const addTeamButton = page.getByRole('button', { name: 'Add team', exact: true })
    await addTeamButton.focus()
    await page.keyboard.press('Enter')
    await shell.settle()
    const sheet = page.getByRole('dialog')
    assert.equal(await isFocused(sheet.getByRole('textbox', { name: 'Team name' })), true, 'the name field takes the focus')
    await page.keyboard.type('Packing')
    await page.keyboard.press('Tab')
    await shell.settle()
    const checked = sheet.getByRole('radio', { checked: true })
    assert.equal(await isFocused(checked), true, 'Tab reaches the chosen colour')
    const before = await checked.getAttribute('aria-label')
    await page.keyboard.press('ArrowRight')
    await shell.settle()
    const after = await sheet.getByRole('radio', { checked: true }).getAttribute('aria-label')
    assert.notEqual(after, before)
    assert.equal(await isFocused(sheet.getByRole('radio', { checked: true })), true)
    await page.keyboard.press('Tab')
    await page.keyboard.press('Enter')
    await shell.settle()
    assert.equal(await sheet.count(), 0)
    const added = (await shell.view('businessSettings')).teams.at(-1)
    assert.equal(added.name, 'Packing')
    assert.equal(added.colour, after.toLowerCase())
    assert.equal(await isFocused(addTeamButton), true, 'the focus returns to "Add team"')

    // Renamed from the keyboard: Tab leaves the field and sends the name.
    const teamName = page.getByRole('textbox', { name: 'Team name' }).last()
    await teamName.focus()
    await page.keyboard.press('End')
    await page.keyboard.type(' & Labels')
    await page.keyboard.press('Tab')
    await shell.settle()
    assert.equal((await shell.view('businessSettings')).teams.at(-1).name, 'Packing & Labels')

    // The sheet closes with Escape and sends nothing.
    await page.getByRole('button', { name: 'Add person', exact: true }).focus()
    await page.keyboard.press('Enter')
    await shell.settle()
    await page.keyboard.type('Farah')
    await page.keyboard.press('Escape')
    await shell.settle()
    assert.equal(await sheet.count(), 0)
    assert.equal((await shell.view('businessSettings')).groups.flatMap((g) => g.people).some((p) => p.name === 'Farah'), false)

    await page.keyboard.press('Enter')
    await shell.settle()
    await page.keyboard.type('Farah')
    await page.keyboard.press('Enter')
    await shell.settle()
    assert.equal(await sheet.count(), 0)
    const kitchen = (await peopleGroups(page))[0]
    assert.deepEqual(kitchen.people.at(-1), { name: 'Farah', status: 'Invited', role: null })
    await cardButton(page, 'Farah', 'Mark joined').focus()
    await page.keyboard.press('Enter')
    await shell.settle()
    assert.equal((await peopleGroups(page))[0].people.at(-1).status, 'Joined')

    // Moved from the keyboard, the person's card is drawn in the other team and its
    // "Move to…" keeps the focus; removed, the focus goes on to "Add person".
    await cardButton(page, 'Farah', 'Move to…').focus()
    await page.keyboard.press('Enter')
    await shell.settle()
    await sheet.getByRole('button', { name: 'Delivery' }).focus()
    await page.keyboard.press('Enter')
    await shell.settle()
    assert.equal((await peopleGroups(page))[1].people.at(-1).name, 'Farah')
    assert.equal(await isFocused(cardButton(page, 'Farah', 'Move to…')), true, 'the focus follows the moved card')
    await cardButton(page, 'Farah', 'Remove Farah').focus()
    await page.keyboard.press('Enter')
    await shell.settle()
    assert.equal(await isFocused(page.getByRole('button', { name: 'Add person', exact: true })), true)
    assert.deepEqual(shell.errors, [])
    await shell.context.close()
  })

  for (const viewport of [WIDE, NARROW]) {
    test(`hostile names in a new team, person and role show as text with the layout intact, at ${viewport.width} px`, async () => {
      const shell = await openOrderPage(harness, { viewport, path: '#/business' })
      for (const [index, hostile] of HOSTILE_NAMES.entries()) {
        await addTeam(shell, hostile)
        await addPerson(shell, { name: `${hostile} ${index}`, role: hostile, team: hostile })
      }
      const groups = await peopleGroups(shell.page)
      for (const [index, hostile] of HOSTILE_NAMES.entries()) {
        const group = groups.find((candidate) => candidate.team === hostile)
        assert.ok(group, `a group headed ${hostile.slice(0, 20)}`)
        assert.deepEqual(group.people, [{ name: `${hostile} ${index}`, status: 'Invited', role: hostile }])
      }
      assert.equal(await shell.page.evaluate(() => window.hacked), undefined)
      assert.equal(await shell.page.locator('main img').count(), 0)
      assert.equal(await overflowsSideways(shell.page), false)

      // The move sheet lists the hostile teams as text, inside the window.
      await cardButton(shell.page, 'Suresh', 'Move to…').click()
      await shell.settle()
      const targets = await shell.page.getByRole('dialog').locator('button.movetarget').evaluateAll((buttons) =>
        buttons.map((button) => ({ text: button.textContent, right: button.getBoundingClientRect().right })),
      )
      for (const hostile of HOSTILE_NAMES) assert.ok(targets.some((target) => target.text === hostile))
      assert.ok(targets.every((target) => target.right <= viewport.width), 'every target inside the window')
      assert.deepEqual(shell.errors, [])
      await shell.context.close()
    })
  }
})

// What the tests of the business screen read from the page and do on it.
import { withoutIsolates } from './orderPage.mjs'

export const businessScreen = (page) => page.locator('.page.business')

// The field of the business's own names by its label: "Business name", "City", "Your name".
export const businessField = (page, label) => businessScreen(page).getByRole('textbox', { name: label, exact: true })

// The teams as drawn: name field, meta line, the reason it cannot go, whether remove is on.
export function teamCards(page) {
  return businessScreen(page)
    .locator('.setlist')
    .first()
    .locator('.setrow')
    .evaluateAll((cards) =>
      cards.map((card) => ({
        name: card.querySelector('input').value,
        meta: card.querySelector('.meta').textContent,
        refusal: card.querySelector('.refusal')?.textContent ?? null,
        removable: !card.querySelector('button.remove').disabled,
      })),
    )
}

// The people as drawn, by group: the group's heading and each person's name, status and role.
export function peopleGroups(page) {
  return businessScreen(page)
    .locator('.peoplegroup')
    .evaluateAll((groups) =>
      groups.map((group) => ({
        team: group.querySelector('.groupname').textContent,
        people: [...group.querySelectorAll('.setrow')].map((row) => ({
          name: row.querySelector('input').value,
          status: row.querySelector('.stamp').textContent,
          role: row.querySelector('.personline .meta')?.textContent ?? null,
        })),
        empty: group.querySelector('.empty')?.textContent ?? null,
      })),
    )
    .then((groups) => groups.map((group) => ({ ...group, empty: withoutIsolates(group.empty) })))
}

// Types into a field and leaves it by the key given (Enter, or Tab to move on).
export async function typeAndLeave(field, text, key = 'Enter') {
  await field.fill(text)
  await field.press(key)
}

// Adds a team through its sheet.
export async function addTeam(shell, name) {
  await shell.page.getByRole('button', { name: 'Add team', exact: true }).click()
  await shell.settle()
  await shell.page.getByRole('dialog').getByRole('textbox', { name: 'Team name' }).fill(name)
  await shell.settle()
  await shell.page.getByRole('dialog').getByRole('button', { name: 'Add team' }).click()
  await shell.settle()
}

// Invites a person into the team named, through the sheet.
export async function addPerson(shell, { name, role = '', team }) {
  await shell.page.getByRole('button', { name: 'Add person', exact: true }).click()
  await shell.settle()
  const sheet = shell.page.getByRole('dialog')
  await sheet.getByRole('textbox', { name: 'Name' }).fill(name)
  await sheet.getByRole('textbox', { name: 'Role' }).fill(role)
  if (team) await sheet.getByRole('combobox', { name: 'Team' }).selectOption({ label: team })
  await shell.settle()
  await sheet.getByRole('button', { name: 'Invite' }).click()
  await shell.settle()
}

// A button of one person's or one team's card, the card being a group named by them.
export const cardButton = (page, who, name) =>
  businessScreen(page).getByRole('group', { name: who, exact: true }).getByRole('button', { name, exact: true })

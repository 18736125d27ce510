// axe-core in the page: the serious and critical accessibility violations of what is drawn.
import { createRequire } from 'node:module'

const AXE_PATH = createRequire(import.meta.url).resolve('axe-core/axe.min.js')

// Loads axe into the page once; hash routes keep the same document.
async function injectAxe(page) {
  if (await page.evaluate(() => typeof window.axe === 'object')) return
  await page.addScriptTag({ path: AXE_PATH })
}

// The serious and critical violations within `scope` as it stands, one line each: the
// rule, how many elements break it and the first few of them; for contrast, the colour
// pairs found, so one line names the token at fault. A sheet still fading in is read
// once it has settled: halfway, its colours are not the ones anyone reads.
export async function seriousViolations(page, scope) {
  await injectAxe(page)
  return page.evaluate(async (selector) => {
    const settling = document.getAnimations().filter((animation) => animation.effect?.getComputedTiming().endTime !== Infinity)
    await Promise.all(settling.map((animation) => animation.finished.catch(() => null)))
    const { violations } = await window.axe.run(selector ? { include: [selector] } : document, { resultTypes: ['violations'] })
    return violations
      .filter(({ impact }) => impact === 'serious' || impact === 'critical')
      .map(({ id, impact, nodes }) => {
        const pairs = new Set(
          nodes.map((node) => node.any.find((check) => check.data?.contrastRatio)?.data).filter(Boolean).map((d) => `${d.fgColor} on ${d.bgColor} ${d.contrastRatio}:1`),
        )
        const examples = nodes.slice(0, 4).map((node) => node.target.join(' '))
        return `${id} (${impact}) on ${nodes.length} elements${pairs.size ? ` [${[...pairs].join('; ')}]` : ''}, e.g. ${examples.join(', ')}`
      })
  }, scope)
}

// The serious and critical violations over states of the page, each opened afresh by
// `open` (which gives the page, its context and `settle`): its steps taken, then the whole
// page read, or for a sheet the sheet alone. Each line names its state.
export async function violationsAcross(states, open) {
  const found = []
  for (const state of states) {
    const shell = await open(state)
    for (const step of state.steps) {
      await step(shell)
      await shell.settle()
    }
    const dialogs = await shell.page.getByRole('dialog').count()
    if (state.sheet && dialogs !== 1) found.push(`${state.name}: ${dialogs} sheets open instead of one`)
    for (const violation of await seriousViolations(shell.page, state.sheet ? '[role="dialog"]' : null)) {
      found.push(`${state.name}: ${violation}`)
    }
    await shell.context.close()
  }
  return found
}

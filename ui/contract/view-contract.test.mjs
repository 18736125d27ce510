// Every view the core builds agrees with the type the page draws it from: for both
// samples, every persona, both widths, after each step of a random walk, and with the
// fuzzers' hostile and broken screen parameters.
import assert from 'node:assert/strict'
import { writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { test } from 'node:test'
import { startDriver } from './driver.mjs'
import { describeErrors, viewValidators } from './viewSchemas.mjs'

const STEPS = Number(process.env.CONTRACT_STEPS ?? 300)
const WALKS = [
  { sample: 'kulfi', seed: Number(process.env.CONTRACT_SEED ?? 1) },
  { sample: 'tiffin', seed: Number(process.env.CONTRACT_SEED ?? 2) },
]

const validators = viewValidators()
const driver = await startDriver()

// The walk's actions go to a file beside the message, so the state can be built again.
function stateThatProducedIt(walk, step, actions) {
  const file = join(tmpdir(), `view-contract-${walk.sample}-${walk.seed}-${step}.json`)
  writeFileSync(file, JSON.stringify(actions, null, 1))
  return `${walk.sample}, seed ${walk.seed}, after step ${step} (its ${actions.length} actions in ${file}; the last: ${actions.at(-1) ?? 'none'})`
}

// What is wrong in one build of every view, a line per view and fault.
function faultsIn(views) {
  const faults = new Set()
  for (const [name, model] of Object.entries(views)) {
    const validate = validators.get(name)
    if (!validate) faults.add(`view "${name}" has no type in ui/bridge/views.ts`)
    else if (!validate(model)) for (const line of describeErrors(validate.errors)) faults.add(`view "${name}" ${line}`)
  }
  for (const name of validators.keys()) {
    if (!(name in views)) faults.add(`the type of view "${name}" names a view the core does not build`)
  }
  return [...faults]
}

for (const walk of WALKS) {
  test(`${walk.sample}: every view matches its type along ${STEPS} random actions`, () => {
    driver.start(walk.sample, walk.seed)
    const actions = []
    let validated = 0
    for (let step = 0; step <= STEPS; step++) {
      if (step > 0) actions.push(driver.step())
      for (const { persona, params, views } of driver.views()) {
        validated += validators.size
        const faults = faultsIn(views)
        if (faults.length === 0) continue
        assert.fail(
          `${faults.slice(0, 12).join('\n')}\n` +
            `As: ${persona}\nParameters: ${JSON.stringify(params)}\nState: ${stateThatProducedIt(walk, step, actions)}`,
        )
      }
    }
    console.log(`# ${walk.sample}: ${validated} view builds validated`)
  })
}

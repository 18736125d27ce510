// Every wait in the window tests ends: a step that does not finish in time fails with what
// it was waiting for.
export async function withDeadline(promise, milliseconds, what) {
  let timer
  const expired = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what}: no answer within ${milliseconds / 1000} s`)), milliseconds)
  })
  try {
    return await Promise.race([promise, expired])
  } finally {
    clearTimeout(timer)
  }
}

// Asks `check` every `interval` ms until it gives something truthy, which it returns.
export async function waitUntil(check, { timeout, interval = 50, message }) {
  const until = Date.now() + timeout
  let last
  for (;;) {
    last = await check()
    if (last) return last
    if (Date.now() > until) {
      throw new Error(`${typeof message === 'function' ? message(last) : message} (waited ${timeout / 1000} s)`)
    }
    await new Promise((resume) => setTimeout(resume, interval))
  }
}

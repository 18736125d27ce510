// The faces of the page's own fonts that the shell draws with. Drawing before they
// arrive lays the text out in fallback fonts first (the engine looks up every family
// of the stacks) and again when they swap in, so start-up waits for them — briefly:
// a face that is slow or missing never holds the page back.
const FACES = [
  '400 1em "IBM Plex Sans"',
  '500 1em "IBM Plex Sans"',
  '600 1em "IBM Plex Sans"',
  '400 1em "IBM Plex Mono"',
  '500 1em "IBM Plex Mono"',
]
const SAMPLE = 'Aa₹'
const LONGEST_WAIT_MS = 800

// The faces are declared in the style sheet, and the page script may run before the
// sheet has arrived: asked then, the font set knows no such face and answers at once.
function styleSheetsLoaded(): Promise<void> {
  const pending = [...document.querySelectorAll<HTMLLinkElement>('link[rel="stylesheet"]')].filter(
    (link) => !link.sheet,
  )
  return Promise.all(
    pending.map(
      (link) =>
        new Promise<void>((settled) => {
          link.addEventListener('load', () => settled(), { once: true })
          link.addEventListener('error', () => settled(), { once: true })
        }),
    ),
  ).then(() => undefined)
}

export function fontsReady(): Promise<void> {
  const loaded = styleSheetsLoaded()
    .then(() => Promise.all(FACES.map((face) => document.fonts.load(face, SAMPLE))))
    .then(
      () => undefined,
      () => undefined,
    )
  const patience = new Promise<void>((resume) => setTimeout(resume, LONGEST_WAIT_MS))
  return Promise.race([loaded, patience])
}

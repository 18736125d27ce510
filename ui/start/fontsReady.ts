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

export function fontsReady(): Promise<void> {
  const loaded = Promise.all(FACES.map((face) => document.fonts.load(face, SAMPLE))).then(
    () => undefined,
    () => undefined,
  )
  const patience = new Promise<void>((resume) => setTimeout(resume, LONGEST_WAIT_MS))
  return Promise.race([loaded, patience])
}

// Whether two view models (plain JSON values) say the same. A part of the page drawn
// from a view model that says the same as last time need not be drawn again.
export function sameView(a: unknown, b: unknown): boolean {
  if (a === b) return true
  if (typeof a !== 'object' || typeof b !== 'object' || a === null || b === null) return false
  if (Array.isArray(a) !== Array.isArray(b)) return false
  const aKeys = Object.keys(a)
  if (aKeys.length !== Object.keys(b).length) return false
  const aFields = a as Record<string, unknown>
  const bFields = b as Record<string, unknown>
  return aKeys.every((key) => key in bFields && sameView(aFields[key], bFields[key]))
}

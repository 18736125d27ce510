// Switching business reloads the page on the other one; the route in the fragment
// stays, everything in the state starts from what that business holds.
export function openBusiness(query: string) {
  location.search = query
}

// A business just kept opens with the owner as the persona, as a sample does.
export function openKeptAsOwner(id: string) {
  openBusiness(`?business=${encodeURIComponent(id)}&as=owner`)
}

// Which sheet a thread has open over it; only one at a time.
export type ThreadSheet =
  | { kind: 'none' }
  | { kind: 'more' }
  | { kind: 'pick' }
  | { kind: 'reason'; targetStageId: string }
  | { kind: 'cancel' }
  | { kind: 'billing' }

export type PaymentsChoice = 'keep' | 'reverse'

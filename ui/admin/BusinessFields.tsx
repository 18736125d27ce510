import { useDispatch } from '../bridge/useCore'
import type { BusinessFieldView } from './businessViewModels'
import { RenameField } from './RenameField'

// The business's name, its city and the owner's name, each sent with the action the core names.
export function BusinessFields({ fields }: { fields: BusinessFieldView[] }) {
  const dispatch = useDispatch()
  return (
    <div class="card bizfields">
      {fields.map((field) => (
        <label key={field.key} class="col bizfield">
          <span class="lbl">{field.label}</span>
          <RenameField
            value={field.value}
            label={field.label}
            required={!field.blankAllowed}
            onCommit={(text) => dispatch({ type: field.type, [field.field]: text })}
          />
        </label>
      ))}
    </div>
  )
}

// The page's view model types as JSON Schemas, one validator per view: a field the
// type does not declare, one it declares that is missing, or a value of another kind
// fails validation. Optional fields are those the type marks optional.
import { fileURLToPath } from 'node:url'
import Ajv from 'ajv'
import { createGenerator } from 'ts-json-schema-generator'

const UI = fileURLToPath(new URL('..', import.meta.url))

export function viewSchemas() {
  return createGenerator({
    path: `${UI}bridge/views.ts`,
    tsconfig: `${UI}tsconfig.json`,
    type: 'ViewModels',
    additionalProperties: false,
    skipTypeCheck: true,
    jsDoc: 'none',
  }).createSchema('ViewModels')
}

// name → validate(model), for every view the types describe.
export function viewValidators(schema = viewSchemas()) {
  const ajv = new Ajv({ allErrors: true, strict: false })
  ajv.addSchema(schema, 'views')
  const names = Object.keys(schema.definitions.ViewModels.properties)
  return new Map(names.map((name) => [name, ajv.compile({ $ref: `views#/definitions/ViewModels/properties/${name}` })]))
}

// One line per fault: where in the view, and what is wrong there.
export function describeErrors(errors) {
  return errors.map((error) => {
    const at = error.instancePath || '(the view itself)'
    if (error.keyword === 'additionalProperties') return `${at}: writes "${error.params.additionalProperty}", which its type does not declare`
    if (error.keyword === 'required') return `${at}: leaves out "${error.params.missingProperty}", which its type declares`
    return `${at}: ${error.message}`
  })
}

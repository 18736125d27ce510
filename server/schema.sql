-- The sync server's tables. Applied at every start: each statement leaves what is there.

-- One row per connected business; its name and city are the newest the server applied.
CREATE TABLE IF NOT EXISTS businesses (
  id text PRIMARY KEY CHECK (id ~ '^[0-9a-f]{32}$'),
  name text NOT NULL DEFAULT '',
  city text NOT NULL DEFAULT '',
  created_at timestamptz NOT NULL DEFAULT now()
);

-- The core's snapshot of a business as of seq: the first one is the owner's upload.
CREATE TABLE IF NOT EXISTS snapshots (
  business text NOT NULL REFERENCES businesses (id),
  seq bigint NOT NULL CHECK (seq >= 0),
  bytes bytea NOT NULL,
  PRIMARY KEY (business, seq)
);

-- Every accepted action, in the order the server decided it. The action is kept as the
-- text it was applied from.
CREATE TABLE IF NOT EXISTS entries (
  business text NOT NULL REFERENCES businesses (id),
  seq bigint NOT NULL CHECK (seq >= 1),
  device bigint NOT NULL,
  cid bigint NOT NULL,
  person text NOT NULL,
  at bigint NOT NULL,
  action text NOT NULL,
  PRIMARY KEY (business, seq),
  UNIQUE (business, device, cid)
);

-- Each signed-in device, and the newest of its actions the server has decided.
CREATE TABLE IF NOT EXISTS devices (
  business text NOT NULL REFERENCES businesses (id),
  device bigint NOT NULL CHECK (device >= 1),
  person text NOT NULL,
  last_cid bigint NOT NULL DEFAULT 0,
  PRIMARY KEY (business, device)
);

-- The actions refused, so that a resent one gets the same answer.
CREATE TABLE IF NOT EXISTS refusals (
  business text NOT NULL,
  device bigint NOT NULL,
  cid bigint NOT NULL,
  text text,
  PRIMARY KEY (business, device, cid),
  FOREIGN KEY (business, device) REFERENCES devices (business, device)
);

-- Sessions and invite codes are kept only as the SHA-256 of what the device holds.
CREATE TABLE IF NOT EXISTS sessions (
  hash text PRIMARY KEY CHECK (hash ~ '^[0-9a-f]{64}$'),
  business text NOT NULL,
  device bigint NOT NULL,
  person text NOT NULL,
  expires_at bigint NOT NULL,
  revoked boolean NOT NULL DEFAULT false,
  FOREIGN KEY (business, device) REFERENCES devices (business, device)
);
CREATE INDEX IF NOT EXISTS sessions_by_person ON sessions (business, person);

CREATE TABLE IF NOT EXISTS invites (
  hash text PRIMARY KEY CHECK (hash ~ '^[0-9a-f]{64}$'),
  business text NOT NULL REFERENCES businesses (id),
  person text NOT NULL,
  expires_at bigint NOT NULL,
  used_at bigint,
  revoked boolean NOT NULL DEFAULT false
);
CREATE INDEX IF NOT EXISTS invites_by_person ON invites (business, person);

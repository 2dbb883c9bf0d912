-- NUCLEAR: its log book is the nuclear section's result object of DEDUVUROZ under another name
-- (the database layer resolves NUCLEAR..tbNucLogBook to DEDUVUROZ..tbNucLogBook); no tables.



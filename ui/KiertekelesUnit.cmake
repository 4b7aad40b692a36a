# The evaluation window's files: target_sources(ui PRIVATE ...).

# The information window's files: target_sources(ui PRIVATE ...).

# The information window's files.
target_sources(ui PRIVATE
    TajekoztatoUnit.h
    TajekoztatoUnit.cpp
    TajekoztatoUnit.ui
    FoFormTajekoztato.cpp
)

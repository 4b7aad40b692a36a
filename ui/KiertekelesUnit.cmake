# The evaluation window's files.
target_sources(ui PRIVATE
    KiertekelesUnit.h
    KiertekelesUnit.cpp
    KiertekelesUnit.ui
    FoFormKiertekeles.cpp
    toolkit/BarChart.h
    toolkit/BarChart.cpp
    toolkit/StringGrid.h
    toolkit/StringGrid.cpp
)

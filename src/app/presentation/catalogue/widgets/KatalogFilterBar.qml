import QtQuick
import Halora

// The filter and sort buttons over a catalogue list. `apply` runs when the member applies a
// change (a sort choice, "Terapkan" or "Reset").
Row {
    id: bar

    property KatalogFilter filter: null

    signal apply

    spacing: 8

    FilterPill {
        id: filterButton
        objectName: "tombolFilter"
        icon: "filter"
        text: bar.filter && bar.filter.jumlahFilterAktif > 0
              ? "Filter (" + bar.filter.jumlahFilterAktif + ")" : "Filter"
        marked: bar.filter !== null && bar.filter.jumlahFilterAktif > 0
        // The sheet opens once the language choices are known.
        onActivated: {
            if (!bar.filter)
                return
            waiting.enabled = true
            bar.filter.prepare()
        }
        Connections {
            id: waiting
            enabled: false
            target: bar.filter
            function onReady() {
                waiting.enabled = false
                if (bar.visible)
                    filterSheet.open()
            }
        }
    }

    FilterPill {
        objectName: "tombolUrut"
        icon: "swap-vert"
        text: bar.filter ? bar.filter.labelUrut(bar.filter.urut) : "Urutkan"
        marked: bar.filter !== null && bar.filter.urut !== "judul"
        onActivated: urutSheet.open()
    }

    KatalogFilterSheet {
        id: filterSheet
        filter: bar.filter
        onApply: bar.apply()
    }

    UrutSheet {
        id: urutSheet
        filter: bar.filter
        onApply: bar.apply()
    }
}

import QtQuick
import Halora

// The shell: four tabs, as a bottom bar on compact windows and as a side rail on wider ones.
// Resizing the window switches layouts live. Ctrl+1 to Ctrl+4 open the tabs from the keyboard.
AppPage {
    id: page
    objectName: "navigatorPage"
    // Its tabs name themselves; the shell is the application's.
    title: "Halora"

    readonly property TabController tabs: TabController {}
    readonly property int sizeClass: WindowSize.of(Window.width, Window.height)
    readonly property bool wide: sizeClass !== WindowSize.Compact

    ExitConfirmation {
        id: exitConfirmation
    }

    function kembaliDiLayarLebar() {
        if (tabs && tabs.index !== 0) {
            tabs.jumpTo(0)
            return
        }
        if (exitConfirmation.konfirmasiKeluar())
            Qt.quit()
    }

    function handleBack() {
        if (wide)
            kembaliDiLayarLebar()
        else if (exitConfirmation.konfirmasiKeluar())
            Qt.quit()
        return true
    }

    // Escape or back while typing leaves the field; only a press outside a field counts toward
    // leaving the application, so two presses while typing never quit it.
    function leaveField(event) {
        const focused = Window.activeFocusItem
        if (!(focused instanceof TextInput) && !(focused instanceof TextEdit)) {
            event.accepted = false
            return
        }
        // The page is a focus scope: forcing the focus onto it would hand it straight back to
        // the field, so the field gives it up instead.
        focused.focus = false
        event.accepted = true
    }

    // Ctrl+K, or "/" outside a field, opens the search tab with its field ready for typing.
    function focusSearch() {
        tabs.jumpTo(1)
        const search = tabStack.built[1] as SearchPage
        if (search)
            search.focusSearch()
    }

    // The keys follow the tab on screen: the search tab opens with its field ready (so no key
    // typed right after is lost), any other tab takes them itself, and a hidden tab keeps none.
    function followTab() {
        const shown = tabStack.built[tabs.index] as AppPage
        if (!shown || !page.visible)
            return
        if (tabs.index === 1)
            (shown as SearchPage).focusSearch()
        else
            shown.forceActiveFocus(Qt.OtherFocusReason)
    }
    Component.onCompleted: tabs.indexChanged.connect(() => Qt.callLater(page.followTab))

    Shortcut {
        sequences: ["Ctrl+K", "/"]
        enabled: page.visible
        onActivated: page.focusSearch()
    }

    Shortcut {
        sequence: "Ctrl+1"
        enabled: page.visible
        onActivated: page.tabs.jumpTo(0)
    }
    Shortcut {
        sequence: "Ctrl+2"
        enabled: page.visible
        onActivated: page.tabs.jumpTo(1)
    }
    Shortcut {
        sequence: "Ctrl+3"
        enabled: page.visible
        onActivated: page.tabs.jumpTo(2)
    }
    Shortcut {
        sequence: "Ctrl+4"
        enabled: page.visible
        onActivated: page.tabs.jumpTo(3)
    }

    Keys.onEscapePressed: event => leaveField(event)
    Keys.onBackPressed: event => leaveField(event)

    NavigationRail {
        id: rail
        visible: page.wide
        controller: page.tabs
        extended: page.sizeClass === WindowSize.Expanded
        anchors.top: parent.top
        anchors.bottom: parent.bottom
    }

    Rectangle {
        id: divider
        visible: page.wide
        anchors.left: rail.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 1
        color: Theme.border
    }

    LazyTabStack {
        id: tabStack
        objectName: "tabStack"
        anchors.left: page.wide ? divider.right : parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: page.wide ? parent.bottom : bottomBar.top
        clip: true
        controller: page.tabs
        animated: !page.wide
        screens: [
            Component { IndexPage {} },
            Component { SearchPage {} },
            Component { BukuSayaPage {} },
            Component { ProfilePage {} }
        ]
    }

    BottomNavBar {
        id: bottomBar
        visible: !page.wide
        controller: page.tabs
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: page.wide ? 0 : 56
    }
}

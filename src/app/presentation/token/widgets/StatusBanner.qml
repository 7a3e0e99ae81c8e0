import QtQuick
import Halora

// The state of a payment: paid, waiting (with its deadline and the time left), or ended.
Rectangle {
    id: banner

    property int status: PaymentStatus.Pending
    property string label
    property string timeLeft
    property string deadline

    readonly property bool paid: status === PaymentStatus.Paid
    readonly property bool waiting: status === PaymentStatus.Pending || status === PaymentStatus.Unknown
    readonly property color tone: paid ? Theme.primary : waiting ? Theme.warning : Theme.danger

    implicitHeight: body.implicitHeight + 24
    radius: 12
    color: Qt.rgba(tone.r, tone.g, tone.b, 0.12)
    border.color: tone
    Accessible.role: Accessible.AlertMessage
    // Not the countdown: a name that changes every second would be read out every second.
    Accessible.name: label + (deadline.length > 0 ? ". " + deadline : "")

    AppIcon {
        id: icon
        x: 12
        y: 12
        name: banner.paid ? "check-circle" : banner.waiting ? "clock" : "x-circle"
        color: banner.tone
    }
    Column {
        id: body
        anchors.left: icon.right
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 12
        y: 12
        spacing: 2
        Text {
            textFormat: Text.PlainText
            width: parent.width
            wrapMode: Text.WordWrap
            Accessible.ignored: true
            text: banner.label
            color: banner.tone
            font: Theme.body.bold
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            visible: banner.deadline.length > 0
            wrapMode: Text.WordWrap
            Accessible.ignored: true
            text: banner.deadline
            color: Theme.textSecondary
            font: Theme.caption.regular
        }
        Text {
            textFormat: Text.PlainText
            objectName: "sisaWaktu"
            visible: banner.timeLeft.length > 0
            Accessible.ignored: true
            text: banner.timeLeft
            color: Theme.textPrimary
            font: Theme.heading.semiBold
        }
    }
}

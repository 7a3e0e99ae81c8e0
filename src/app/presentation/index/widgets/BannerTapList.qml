import QtQuick

// A list of banners that says which banner was tapped.
ListView {
    signal bannerTapped(int index)
}

"""Qt's own texts in the program's boxes are Czech: the confirmation of Uložit names its
buttons Ano and Ne (as Ctrl+C copies the box), and Alt+A, Ano's mnemonic, answers it."""

import os

import harness
from test_full_disk import box_text
from test_settings import BOX, click_save


def test_confirmation_buttons_are_czech():
    with harness.App() as app:
        app.activate()
        click_save(app)
        text = box_text("dotaz")
        buttons = text.strip().split("\n")[-2]
        assert buttons.split() == ["Ano", "Ne"], text

        # Alt+A is Ano's mnemonic: it answers yes, and the file is saved.
        harness.key("alt+a")
        harness.wait_until(lambda: not harness.windows_named(BOX % "dotaz"), 20, "the box gone")
        harness.wait_window_named(BOX % "informace", 20)
        harness.key("Return")
        harness.wait_until(lambda: os.path.exists(app.ini_path), 10, "the file saved")


if __name__ == "__main__":
    harness.main([test_confirmation_buttons_are_czech])

"""A timed penalty in a real match: given by its hotkey while another program has the
keyboard, shown on the board window and in the feed, standing still while the clock is
stopped, running out on exactly the tenth the game clock has run its length, with the
chimes; a team name typed in the match window reaching the board and the overlay; the horn
sounding while the clock runs on."""

import time

import browser
import harness

PIN = "271828"
SETTINGS = ("[Velorina]\r\nHraCas=20:00.0\r\nHraPozpatkuAN=1\r\n"
            "[Prenos]\r\nPin=%s\r\n" % PIN)
# Every cue the program plays is written to its output, at the info level of its category.
CUES = {"QT_LOGGING_RULES": "velorina.sound.info=true"}
BOARD = "^Velorina - tabule$"
MATCH = "^Velorina - zápas$"
GIVEN_AT = "18:30.0"
ENDS_AT = "16:30.0"  # 2:00 of game time later, counting down


state = harness.feed_state


def tenths(text):
    """"18:30.0" as 11100 tenths."""
    return int(text[0:2]) * 600 + int(text[3:5]) * 10 + int(text[6])


def clock(s):
    return s["clock"]["full"]


def cues(app, name):
    return app.output().count("velorina.sound: cue %s" % name)


def steady_picture(rect, steady=0.6, timeout=20):
    """A picture of `rect` that stayed the same for `steady` seconds."""
    seen = {"picture": None, "since": 0.0}

    def settled():
        picture = harness.screenshot(rect)
        now = time.monotonic()
        if picture != seen["picture"]:
            seen["picture"], seen["since"] = picture, now
            return None
        return picture if now - seen["since"] >= steady else None
    return harness.wait_until(settled, timeout, "a steady picture of the board", interval=0.1)


def changed_box(before, after):
    """The smallest (x, y, w, h) holding every pixel that differs, or None."""
    rows = [y for y in range(before.height)
            if before.crop(0, y, before.width, 1).data != after.crop(0, y, after.width, 1).data]
    if not rows:
        return None
    columns = [x for x in range(before.width)
               if any(before.pixel(x, y) != after.pixel(x, y) for y in rows)]
    return (columns[0], rows[0], columns[-1] - columns[0] + 1, rows[-1] - rows[0] + 1)


def in_left_half(box, width):
    return box is not None and box[0] + box[2] <= width // 2


def test_a_hotkey_penalty_runs_with_the_game_clock():
    port = harness.free_port()
    with harness.App(args=["--port", str(port), "--tabule", "1"], ini=SETTINGS, feed=True,
                     env=CUES) as app:
        harness.wait_until(lambda: state(port), 20, "the feed to answer")
        board = harness.wait_window_named(BOARD, 30)
        rect = harness.geometry(board)
        assert clock(state(port)) == "20:00.0", state(port)["clock"]

        with harness.OtherClient():
            # The clock counts down from 20:00.0 ...
            harness.key("ctrl+space")
            harness.wait_until(lambda: tenths(clock(state(port))) < tenths("19:59.5"), 10,
                               "the clock to count down")
            harness.key("ctrl+space")
            harness.wait_until(lambda: not state(port)["clock"]["running"], 10, "the clock to stop")
        # ... and the operator sets it to 18:30.0 in the start field, as after a stoppage.
        app.activate()
        harness.key("Tab", "Home")
        harness.type_text(GIVEN_AT.replace(":", "").replace(".", ""))
        harness.wait_until(lambda: clock(state(port)) == GIVEN_AT, 10, "the clock at 18:30.0")
        empty = steady_picture(rect)

        with harness.OtherClient():
            harness.key("ctrl+F6")
            harness.wait_until(lambda: state(port)["home"]["timedPenalties"], 10, "the penalty")
            given = state(port)["home"]["timedPenalties"]
            assert [(p["player"], p["length"], p["remaining"]) for p in given] \
                == [(None, "02:00.0", "02:00.0")], given
            assert state(port)["guest"]["timedPenalties"] == []
            shown = steady_picture(rect)
            shown.save("penalty-board-given")
            penalty_box = changed_box(empty, shown)
            assert in_left_half(penalty_box, rect[2]), penalty_box

            # It runs with the clock and stands still while the clock is stopped.
            harness.key("ctrl+space")
            harness.wait_until(lambda: tenths(clock(state(port))) <= tenths("18:28.0"), 10,
                               "the clock to run two seconds")
            harness.key("ctrl+space")
            harness.wait_until(lambda: not state(port)["clock"]["running"], 10, "the clock to stop")
            stopped = state(port)
            left = stopped["home"]["timedPenalties"][0]["remaining"]
            assert tenths(left) == tenths(clock(stopped)) - tenths(ENDS_AT), (left, clock(stopped))
            time.sleep(1.5)
            assert state(port)["home"]["timedPenalties"][0]["remaining"] == left
            assert clock(state(port)) == clock(stopped)

        # A name typed in the match window, while the clock stands.
        harness.key("ctrl+F11")
        match = harness.wait_window_named(MATCH, 15)
        harness.xdotool("windowactivate", "--sync", match)
        harness.wait_until(lambda: harness.xdotool("getactivewindow") == str(match), 10,
                           "the match window to have the keyboard")
        before_name = steady_picture(rect)
        harness.key("ctrl+a")
        harness.type_text("Sokol Brno")
        harness.key("Return")
        harness.wait_until(lambda: state(port)["home"]["name"] == "Sokol Brno", 10,
                           "the typed name to reach the match")
        named = steady_picture(rect)
        named.save("penalty-board-named")
        assert in_left_half(changed_box(before_name, named), rect[2]), \
            "the name did not change the home half of the board"
        with browser.Browser(1280, 720) as page:
            page.open("http://127.0.0.1:%d/overlay?layout=bar" % port)
            page.wait_for("document.querySelector('[data-field=\"home.name\"]').textContent"
                          " === 'Sokol Brno'", what="the overlay to show the typed name")

        with harness.OtherClient():
            assert cues(app, "chimes") == 0 and cues(app, "horn") == 0, app.output()
            harness.key("ctrl+space")
            harness.wait_until(lambda: state(port)["clock"]["running"], 10, "the clock to run")
            # The horn sounds and the clock runs on.
            harness.key("ctrl+F10")
            harness.wait_until(lambda: cues(app, "horn") == 1, 10, "the horn")
            sounded_at = tenths(clock(state(port)))
            harness.wait_until(lambda: tenths(clock(state(port))) <= sounded_at - 10, 10,
                               "the clock to run on past the horn")
            assert state(port)["clock"]["running"]

            # To the end: every sample holds the penalty at the clock's distance from 16:30.0,
            # and the chimes come once the clock has got there, never before.
            samples = 0
            deadline = time.monotonic() + 150
            while True:
                assert time.monotonic() < deadline, "the penalty never ran out"
                chimed = cues(app, "chimes") > 0  # read before the state it is judged by
                now = state(port)
                shown_clock = tenths(clock(now))
                assert not chimed or shown_clock <= tenths(ENDS_AT), (clock(now), "chimes early")
                timed = now["home"]["timedPenalties"]
                if timed:
                    left = tenths(timed[0]["remaining"])
                    assert left == max(0, shown_clock - tenths(ENDS_AT)), (timed, clock(now))
                    samples += 1
                if shown_clock <= tenths(ENDS_AT) - 10:
                    break
                time.sleep(0.05)
            assert samples > 100, samples
            harness.wait_until(lambda: cues(app, "chimes") == 1, 5, "the chimes")
            # 00:00 for a few seconds, then gone.
            harness.wait_until(lambda: not state(port)["home"]["timedPenalties"], 10,
                               "the penalty to leave the views")
            harness.key("ctrl+space")
            harness.wait_until(lambda: not state(port)["clock"]["running"], 10, "the clock to stop")
            over = steady_picture(rect)
            over.save("penalty-board-over")
            x, y, w, h = penalty_box
            assert over.crop(x, y, w, h) == empty.crop(x, y, w, h), \
                "the board still shows something where the penalty was"
            assert cues(app, "chimes") == 1
        assert app.running()


if __name__ == "__main__":
    harness.main([test_a_hotkey_penalty_runs_with_the_game_clock])

#!/bin/sh
# A start dialog that is refused ends the host program with status 1 and the
# loader's reason, as a failed configuration does: an image whose dialog is of
# another file version, and one whose dialog holds more children than any heap.
# Arguments: the program, the resource packer and a scratch folder.
set -u
program=$1
packer=$2
scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch"

config='<Configuration>
<FileVersion>1</FileVersion><ScreenWidth>800</ScreenWidth><ScreenHeight>480</ScreenHeight>
<ResourcePathPrefix></ResourcePathPrefix><Images></Images><Fonts></Fonts><Sounds></Sounds>
<GeneralResources></GeneralResources><DataPool></DataPool><Properties></Properties><Language></Language>
<BackgroundEnabled>true</BackgroundEnabled><BackgroundColor>0xFF000000</BackgroundColor>
<Dialog>dlg</Dialog><StreamingMode>0</StreamingMode>
</Configuration>'
object='<ClassVersion>6</ClassVersion><GUIObject><XPos>0</XPos><YPos>0</YPos><Width>800</Width>
<Height>480</Height><ObjectID>1</ObjectID><Focussable>false</Focussable><Invisible>false</Invisible>
<GrayedOut>false</GrayedOut><Disabled>false</Disabled><ClickThrough>false</ClickThrough><Alpha>255</Alpha>
<OverriddenNeighbors>false</OverriddenNeighbors><GUIBehaviour><BehaviourClassID>0</BehaviourClassID>
</GUIBehaviour><GUILayouter><LayouterClassID>0</LayouterClassID></GUILayouter></GUIObject>'
dialog() {
    printf '<Dialog><FileVersion>%s</FileVersion><GUICompositeObject><ControlClassID>-21</ControlClassID>
<ClassVersion>1</ClassVersion>%s<Children><ChildCount>%s</ChildCount></Children></GUICompositeObject>\n' \
        "$1" "$object" "$2"
}

failures=0
run_case() {
    name=$1
    expected_line=$2
    mkdir -p "$scratch/$name"
    printf '%s\n' "$config" > "$scratch/$name/VezevoDadezarConfig.xml"
    dialog "$3" "$4" > "$scratch/$name/dlg.xml"
    "$packer" "$scratch/$name" "$scratch/$name.img" > /dev/null || { echo "FAILED: packing $name"; exit 1; }
    env -u DISPLAY -u WAYLAND_DISPLAY "$program" --headless --image "$scratch/$name.img" --seconds 5 \
        > "$scratch/$name.log" 2>&1
    status=$?
    if [ "$status" -ne 1 ] || ! grep -q -- "$expected_line" "$scratch/$name.log" ||
        ! grep -q -- "StreamGUI: The start dialog 'dlg' was refused" "$scratch/$name.log"; then
        echo "FAILED: $name ended with $status (expected 1, \"$expected_line\" and the refusal):"
        cat "$scratch/$name.log"
        failures=$((failures + 1))
    fi
}

#        name         loader's line                                    version  children
run_case version      "Invalid file version 2"                         2        0
run_case beyond_heap  "2147483647 children do not fit into the free"  1        2147483647

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "refused start dialogs end the program with status 1"
